#!/usr/bin/python3
"""Runs the contents bench inside the real app through WebDriver and prints
each document's figures. Usage: measure.py BUNDLE DOCUMENT... (ROUNDS from the
environment, 3 by default)"""
import os
import pathlib
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
import harness  # noqa: E402


def main():
    bundle = pathlib.Path(sys.argv[1]).read_text()
    sources = [pathlib.Path(p).read_text(encoding="utf-8") for p in sys.argv[2:]]
    rounds = int(os.environ.get("ROUNDS", "3"))
    with harness.bench_app("bench/toc", script_timeout=900) as (app, _):
        app.script(bundle + "\nwindow.morvelTocBench = morvelTocBench;")
        results = app.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.morvelTocBench.run(arguments[0], arguments[1]).then(done, (e) => done(String(e)));",
            sources, rounds)
    if isinstance(results, str):
        sys.exit(f"bench/toc: {results}")
    for result in results:
        report(result, rounds)


def report(r, rounds):
    listener, display = r["listener"], r["display"]
    print(f"contents, {r['bytes'] / 1e6:.2f} MB document, {r['entries']} headings, "
          f"{listener['elements']} elements with an id; medians of {rounds} rounds in the app's page")
    rows = [
        ("render (markdown-it, sanitiser, DOM update)", r["render"]),
        ("contents pass (parse again, read, nest)", r["contents"]),
        (f"contents display: first draw ({display['shown']} entries)", display["mount"]),
        ("contents display: the mark moves", display["markChange"]),
        ("reading position, plain rule (median)", listener["walk"]),
        ("reading position, plain rule (worst)", listener["walkMax"]),
        ("reading position, listener (median)", listener["listener"]),
        ("reading position, listener (worst)", listener["listenerMax"]),
        ("listener's first run after a render", listener["first"]),
    ]
    for name, ms in rows:
        print(f"  {name:<50} {ms:8.2f} ms")
    print(f"  contents pass / render: {r['contents'] / r['render']:.2f}; "
          f"listener / plain rule: {listener['listener'] / listener['walk']:.2f}; "
          f"same mark at {listener['offsets'] - listener['mismatches']} of {listener['offsets']} offsets")
    if listener["mismatches"]:
        sys.exit("bench/toc: the listener and the plain rule marked different ids")


if __name__ == "__main__":
    main()
