#!/usr/bin/python3
"""No quadratic path in the number of sections: the same 1 MB of Markdown in
800 and in 8,000 sections, saved in turn while the app shows it; prints the
median time from the write to the whole document in the column for each, and
their ratio; beside it, the same ratio for WebKitGTK alone parsing and laying
out the HTML and styles the app ended with, as a static page (the engine's own
share of the growth). Usage: measure.py [ROUNDS]"""
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tests" / "e2e"))
sys.path.insert(0, str(HERE.parent / "progressive"))
import harness  # noqa: E402
from measure import wait_for_moment  # noqa: E402

SIZE = 1_000_000
PROSE = ("Plain prose with *emphasis*, **strong words** and `code`, of the kind "
         "that fills a section of notes. ")


def document(sections: int) -> str:
    """SIZE bytes of SECTIONS sections, each a heading and its prose."""
    body = SIZE // sections
    parts = []
    for n in range(sections):
        heading = f"## Section {n}\n\n"
        prose = (PROSE * (body // len(PROSE) + 1))[: max(body - len(heading) - 2, 20)]
        parts.append(heading + prose + "\n\n")
    return "".join(parts)


def whole_render(app, path: pathlib.Path, text: str) -> float:
    saved = time.time() * 1e3
    path.write_text(text)
    timeline = wait_for_moment(app, "document-shown", saved, 600)
    return timeline["moments"]["document-shown"] - saved


# The column's HTML and every style rule the page holds, once it is shown.
COLUMN_PAGE = """
const styles = [...document.styleSheets].map((sheet) => {
  try { return [...sheet.cssRules].map((rule) => rule.cssText).join('\\n'); } catch { return ''; }
});
return { styles: styles.join('\\n'), column: document.querySelector('.markdown-body').outerHTML };"""

# Forces style and layout of everything parsed, then reports the page's time.
LAID_OUT = ("<script>document.body.offsetHeight;"
            "document.title = 'laid-out ' + performance.now();</script>")


def static_page(app) -> str:
    page = app.script(COLUMN_PAGE)
    return (f"<!doctype html><html><head><meta charset=utf-8><style>{page['styles']}</style>"
            f"</head><body><div id=app>{page['column']}</div>{LAID_OUT}</body></html>")


def floor_layout(floor: str, display: str, page: pathlib.Path) -> float:
    """ms from the static page's start to its layout, in WebKitGTK alone."""
    env = harness.app_environment(display, page.parent)
    out = subprocess.run([floor, str(page)], env=env, capture_output=True, text=True,
                         check=True, timeout=120).stdout
    return float(out.strip())


def main() -> None:
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    documents = {800: document(800), 8000: document(8000)}
    times = {count: [] for count in documents}
    floor_times = {count: [] for count in documents}
    floor = os.environ.get("MORVEL_FLOOR")
    with tempfile.TemporaryDirectory() as work, \
            harness.bench_app("bench/sections", "Start\n") as (app, path):
        pages = {count: pathlib.Path(work) / f"sections-{count}.html" for count in documents}
        app.driver.set_script_timeout(600)
        app.script("console.info = () => {};")
        for round_ in range(rounds):
            for count, text in documents.items():
                whole_render(app, path, "Between\n")
                times[count].append(whole_render(app, path, text))
                if round_ == 0:
                    pages[count].write_text(static_page(app))
                print(f"  {count} sections: {times[count][-1]:.0f} ms", file=sys.stderr)
        if floor:
            for _ in range(rounds):
                for count, page in pages.items():
                    floor_times[count].append(floor_layout(floor, app.display, page))
    few, many = (statistics.median(times[c]) for c in (800, 8000))
    print(f"1 MB document, whole render from the write, median of {rounds}:")
    print(f"  {800:>5} sections {few:8.0f} ms")
    print(f"  {8000:>5} sections {many:8.0f} ms")
    print(f"  ratio 8,000 / 800: {many / few:.2f}x")
    if floor:
        floor_few, floor_many = (statistics.median(floor_times[c]) for c in (800, 8000))
        print("WebKitGTK alone, the app's HTML and styles as a static page, parse and layout:")
        print(f"  {800:>5} sections {floor_few:8.0f} ms")
        print(f"  {8000:>5} sections {floor_many:8.0f} ms")
        print(f"  ratio 8,000 / 800: {floor_many / floor_few:.2f}x; "
              f"the app's ratio over the engine's: {(many / few) / (floor_many / floor_few):.2f}x")


if __name__ == "__main__":
    main()
