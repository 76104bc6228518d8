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
from test_reading_comfort import find_entry, window_widgets  # noqa: E402

WORD = "Section"
CONTENTS = """
const links = [...document.querySelectorAll('.toc-link')];
const [shown] = performance.getEntriesByName('morvel:document-shown');
return [links.length, links.some((link) => link.textContent.trim() === 'Benchmark document'),
        shown ? shown.startTime : -1];"""


def find_label(a11y) -> str | None:
    """The find bar's position label: digits and a slash, or an ellipsis."""
    return next((n.name for n in window_widgets(a11y) if n.roleName == "label" and n.showing
                 and re.fullmatch(r"(\d+ / \d+)?…?", n.name or "") and n.name), None)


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

            a11y = a11y_app(app)
            focus_page(display.name, app)
            xdotool(display.name, "key", "ctrl+f")
            entry = find_entry(a11y)
            asked = time.time()
            entry.text = WORD
            first_match = None
            seen = []
            while True:
                label = find_label(a11y)
                if label and (not seen or seen[-1][1] != label):
                    seen.append((time.time() - asked, label))
                if label and first_match is None and re.match(r"[1-9]", label):
                    first_match = time.time() - asked
                if label and re.fullmatch(r"\d+ / [1-9]\d*", label):
                    break
                if time.time() - asked > 120:
                    sys.exit(f"the count never came: {seen}")
                time.sleep(0.05)
            counted = time.time() - asked
            print(f"find {WORD!r} ({sections} headings hold it, each once):")
            print(f"  first match shown {first_match:5.2f} s, whole count {counted:5.2f} s, "
                  f"the bar says {label!r}")
            print("  the bar meanwhile: " + ", ".join(f"{at:.2f} s {said!r}"
                                                      for at, said in seen[:6]))


if __name__ == "__main__":
    main()
