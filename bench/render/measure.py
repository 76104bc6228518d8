#!/usr/bin/python3
"""Runs the render pipeline bench inside the real app through WebDriver and
prints each phase's time and share. Usage: measure.py BUNDLE DOCUMENT [ROUNDS]"""
import pathlib
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
import harness  # noqa: E402


def main():
    bundle = pathlib.Path(sys.argv[1]).read_text()
    source = pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    with harness.bench_app("bench/render", script_timeout=600) as (app, _):
        app.script(bundle + "\nwindow.morvelRenderBench = morvelRenderBench;")
        result = app.script("return window.morvelRenderBench.run(arguments[0], arguments[1])",
                            source, rounds)
    report(result, len(source.encode()), rounds)


def report(result, size, rounds):
    m, calls = result["medians"], result["calls"]
    if not calls["highlight"] or not calls["math"]:
        sys.exit("bench/render: the timers did not wrap the pipeline's libraries")
    markdown = m["render"] - m["highlighting"] - m["math"]
    total = m["render"] + m["sanitising"] + m["dom"]
    phases = [
        ("markdown-it and plug-ins", markdown),
        (f"highlighting ({calls['highlight']} blocks)", m["highlighting"]),
        (f"math ({calls['math']} formulas)", m["math"]),
        ("sanitising", m["sanitising"]),
        ("DOM update (innerHTML + style + layout)", m["dom"]),
    ]
    print(f"render pipeline, {size / 1e6:.2f} MB document, HTML {calls['bytes'] / 1e6:.2f} MB, "
          f"median of {rounds} rounds in the app's page")
    for name, ms in phases:
        print(f"  {name:<42} {ms:8.1f} ms  {100 * ms / total:5.1f} %")
    print(f"  {'whole render':<42} {total:8.1f} ms  100.0 %")
    print(f"  {'floor: plain markdown-it, same options':<42} {m['floor']:8.1f} ms")
    print(f"  ratio whole render / floor: {total / m['floor']:.1f}x; "
          f"markdown-it with plug-ins / floor: {markdown / m['floor']:.2f}x")
    if "pieces" not in m:
        return
    pieces = [
        ("parsing and rendering the pieces", m["piecesRender"]),
        ("sanitising into nodes", m["piecesCleaning"]),
        ("moving them in + style + layout", m["piecesDom"]),
    ]
    whole = sum(ms for _, ms in pieces)
    print(f"the page's path: {m['pieces']:.0f} pieces of about {m['pieceKb']:.0f} KB of HTML")
    for name, ms in pieces:
        print(f"  {name:<42} {ms:8.1f} ms  {100 * ms / whole:5.1f} %")
    print(f"  {'whole render':<42} {whole:8.1f} ms  100.0 %")
    print(f"  {'longest piece':<42} {m['longestPiece']:8.1f} ms")
    print(f"  ratio page's path / one-shot path: {whole / total:.2f}x")


if __name__ == "__main__":
    main()
