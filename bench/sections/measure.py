#!/usr/bin/python3
"""No quadratic path in the number of sections: the same 1 MB of Markdown in
800 and in 8,000 sections, saved in turn while the app shows it; prints the
median time from the write to the whole document in the column for each, and
their ratio. Usage: measure.py [ROUNDS]"""
import pathlib
import statistics
import sys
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


def main() -> None:
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    documents = {800: document(800), 8000: document(8000)}
    times = {count: [] for count in documents}
    with harness.bench_app("bench/sections", "Start\n") as (app, path):
        app.driver.set_script_timeout(600)
        app.script("console.info = () => {};")
        for _ in range(rounds):
            for count, text in documents.items():
                whole_render(app, path, "Between\n")
                times[count].append(whole_render(app, path, text))
                print(f"  {count} sections: {times[count][-1]:.0f} ms", file=sys.stderr)
    few, many = (statistics.median(times[c]) for c in (800, 8000))
    print(f"1 MB document, whole render from the write, median of {rounds}:")
    print(f"  {800:>5} sections {few:8.0f} ms")
    print(f"  {8000:>5} sections {many:8.0f} ms")
    print(f"  ratio 8,000 / 800: {many / few:.2f}x")


if __name__ == "__main__":
    main()
