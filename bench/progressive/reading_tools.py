#!/usr/bin/python3
"""The reading tools on a big document (BIG_MB, default 20) in the real app:
how long after the document is saved over a small one (which opens it as
any other text) the contents show their first entries and all of them, then the find bar's count of a word that every section's heading holds
once: when the bar first shows a match and when its count is whole, and what
it says. Needs a built app (MORVEL_BINARY or build/morvel-markdown), Xvfb,
WebKitWebDriver, xdotool and the accessibility bus (run under
dbus-run-session).
Usage: reading_tools.py [BIG_MB]"""
import pathlib
import re
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tests" / "e2e"))
sys.path.insert(0, str(HERE.parent / "render"))
import harness  # noqa: E402
from make_document import document  # noqa: E402
from test_menu import a11y_app, focus_page, xdotool  # noqa: E402
from test_zoom_find_contents import find_bar_widgets  # noqa: E402

WORD = "Section"
CONTENTS = """
const links = [...document.querySelectorAll('.toc-link')];
const [shown] = performance.getEntriesByName('morvel:document-shown');
return [links.length, links.some((link) => link.textContent.trim() === 'Benchmark document'),
        shown ? shown.startTime : -1];"""


def main() -> None:
    big_mb = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    text = document(big_mb * 1_000_000, formulas=big_mb * 500)
    sections = text.count(f"## {WORD} ")
    with harness.bench_display("bench/progressive", 1366, 768) as display, \
            tempfile.TemporaryDirectory() as work:
        path = pathlib.Path(work) / "document.md"
        path.write_text("# Waiting\n")
        home = pathlib.Path(work) / "home"
        home.mkdir()
        with harness.App(display.name, home, [str(path)]) as app:
            app.driver.set_script_timeout(120)
            app.wait_for_text("Waiting")
            app.script("console.info = () => {};")
            entry, label = find_bar_widgets(app, display.name, a11y_app(app))
            shown_before = app.script("return performance.now()")
            saved = time.time()
            path.write_text(text)
            first_entries = whole = None
            while whole is None or first_entries is None:
                entries, ours, shown = app.script(CONTENTS)
                if ours and first_entries is None:
                    first_entries = time.time() - saved
                if shown > shown_before and whole is None:
                    whole = time.time() - saved
                if time.time() - saved > 600:
                    sys.exit("the document never came")
                time.sleep(0.1)
            print(f"{big_mb} MB document, from the save:", flush=True)
            print(f"  contents' first entries {first_entries:6.1f} s, whole document shown "
                  f"{whole:6.1f} s", flush=True)
            while (entries := app.script(CONTENTS)[0]) <= sections:
                if time.time() - saved > whole + 120:
                    sys.exit(f"only {entries} of {sections + 1} entries")
                time.sleep(0.2)
            print(f"  every entry {time.time() - saved:6.1f} s", flush=True)

            focus_page(display.name, app)
            xdotool(display.name, "key", "ctrl+f")
            harness.wait_until(lambda: label.showing, 5, 0.1, "the find bar open")
            asked = time.time()
            entry.text = WORD
            first_match = None
            seen = []
            while True:
                said = label.name
                if said and (not seen or seen[-1][1] != said):
                    seen.append((time.time() - asked, said))
                if first_match is None and re.match(r"[1-9]", said):
                    first_match = time.time() - asked
                if re.fullmatch(r"\d+ / [1-9]\d*", said):
                    break
                if time.time() - asked > 300:
                    sys.exit(f"the count never came: {seen}")
                time.sleep(0.05)
            counted = time.time() - asked
            print(f"find {WORD!r} ({sections} headings hold it, each once):")
            print(f"  first match shown {first_match:5.2f} s, whole count {counted:5.2f} s, "
                  f"the bar says {said!r}")
            print("  the bar meanwhile: " + ", ".join(f"{at:.2f} s {said!r}"
                                                      for at, said in seen[:6]))


if __name__ == "__main__":
    main()
