#!/usr/bin/python3
"""What a reader waits for, in the real app under WebDriver: the start-up of a
small document moment by moment, then saves of a 1 MB and a 50 MB document
(first screen, whole document, the longest the page's thread stayed busy
between two frames, the memory of the app's processes). Ratios: the 50 MB
first screen to the 1 MB one, and the whole 1 MB render to its first screen.
Last, the reader turning the wheel while a 5 MB document comes in: the
frames drawn meanwhile and the longest gap between two.
Usage: measure.py [BIG_MB]"""
import pathlib
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tests" / "e2e"))
sys.path.insert(0, str(HERE.parent / "render"))
import harness  # noqa: E402
import pointer  # noqa: E402
from make_document import document  # noqa: E402

SCROLL_MB = 5
WHEEL_TURNS = 40
WHEEL_DELAY_MS = 75

MOMENTS = ["page-script", "initial-path", "document-read", "render-start", "first-screen",
           "first-screen-drawn", "document-shown"]

TIMELINE = """
const at = (name) => {
  const [mark] = performance.getEntriesByName('morvel:' + name);
  return mark ? performance.timeOrigin + mark.startTime : null;
};
const navigation = performance.getEntriesByType('navigation')[0];
const script = performance.getEntriesByType('resource').find((r) => /index-.*\\.js$/.test(r.name));
const moments = Object.fromEntries(arguments[0].map((name) => [name, at(name)]));
return {
  origin: performance.timeOrigin,
  pageLoaded: navigation ? performance.timeOrigin + navigation.responseEnd : null,
  scriptLoaded: script ? performance.timeOrigin + script.responseEnd : null,
  moments,
  frames: window.benchFrames ? { longest: window.benchFrames.longest } : null,
};"""

# Counts the longest time between two animation frames from now on.
FRAME_WATCH = """
window.benchFrames = { last: performance.now(), longest: 0 };
const tick = () => {
  const now = performance.now();
  benchFrames.longest = Math.max(benchFrames.longest, now - benchFrames.last);
  benchFrames.last = now;
  requestAnimationFrame(tick);
};
requestAnimationFrame(tick);"""


def descendants(pid: int) -> list[int]:
    children = {}
    for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(stat.parent.name))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def pss_mib(pids: list[int]) -> float:
    total = 0
    for pid in pids:
        try:
            for line in pathlib.Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
                if line.startswith("Pss:"):
                    total += int(line.split()[1])
        except OSError:
            pass
    return total / 1024


def wait_for_moment(app, name: str, after: float, timeout: float) -> dict:
    def shown():
        timeline = app.script(TIMELINE, MOMENTS)
        at = timeline["moments"][name]
        return timeline if at and at > after else None
    return harness.wait_until(shown, timeout, interval=0.5, message=name)


def save(app, path: pathlib.Path, text: str, timeout: float) -> dict:
    app.script("window.benchFrames = null;" + FRAME_WATCH)
    time.sleep(0.3)
    app.script("window.benchFrames.longest = 0;")
    saved = time.time() * 1e3
    path.write_text(text)
    timeline = wait_for_moment(app, "document-shown", saved, timeout)
    wait_for_moment(app, "first-screen-drawn", saved, timeout)
    timeline = app.script(TIMELINE, MOMENTS)
    moments = timeline["moments"]
    return {
        "first": moments["first-screen"] - saved,
        "drawn": moments["first-screen-drawn"] - saved,
        "whole": moments["document-shown"] - saved,
        "longest": timeline["frames"]["longest"],
    }


def scroll_while_rendering(app, path: pathlib.Path, text: str) -> dict:
    """The reader turns the wheel over the column once the first screen of
    TEXT is drawn, while the rest is still coming in."""
    saved = time.time() * 1e3
    path.write_text(text)
    wait_for_moment(app, "first-screen-drawn", saved, 120)
    app.script("window.benchFrames = null;" + FRAME_WATCH + "window.benchFrames.count = 0;"
               "const count = () => { benchFrames.count++; requestAnimationFrame(count); };"
               "requestAnimationFrame(count);")
    wid = pointer.focus_window(app)
    x, y = pointer.element_point(app, ".markdown-body")
    pointer.xdotool(app.display, "mousemove", "--window", wid, "--sync", str(x + 400), str(y))
    top = pointer.column_scroll(app)
    app.script("window.benchFrames.longest = 0; window.benchFrames.count = 0;")
    started = time.time()
    pointer.xdotool(app.display, "click", "--repeat", str(WHEEL_TURNS), "--delay",
                    str(WHEEL_DELAY_MS), "5")
    took = time.time() - started
    frames = app.script("return window.benchFrames")
    result = {"seconds": took, "frames": frames["count"], "longest": frames["longest"],
              "scrolled": pointer.column_scroll(app) - top}
    wait_for_moment(app, "document-shown", saved, 900)
    return result


def report_start(launched: float, timeline: dict) -> None:
    m = timeline["moments"]
    steps = [
        ("process start, GTK, web view, web process", timeline["origin"]),
        ("page load (index.html)", timeline["pageLoaded"]),
        ("page script fetched", timeline["scriptLoaded"]),
        ("script parse and run (libraries, app)", m["page-script"]),
        ("bridge: mount, GetInitialFilePath", m["initial-path"]),
        ("bridge: ReadMarkdown", m["document-read"]),
        ("render: first screen in the column", m["first-screen"]),
        ("paint: that frame drawn", m["first-screen-drawn"]),
    ]
    print("small document, exec to first screen (WebDriver launch included):")
    previous = launched
    for name, at in steps:
        if at is None:
            continue
        print(f"  {name:<44} {at - previous:7.0f} ms")
        previous = at
    print(f"  {'total':<44} {previous - launched:7.0f} ms")


def main() -> None:
    big_mb = int(sys.argv[1]) if len(sys.argv) > 1 else 50
    small = document(2_000, formulas=2)
    large = document(1_000_000)
    big = document(big_mb * 1_000_000, formulas=big_mb * 500)
    with harness.bench_display("bench/progressive", 1366, 768) as display, \
            tempfile.TemporaryDirectory() as work:
        path = pathlib.Path(work) / "document.md"
        path.write_text(small)
        home = pathlib.Path(work) / "home"
        home.mkdir()
        launched = time.time() * 1e3
        with harness.App(display.name, home, [str(path)]) as app:
            app.driver.set_script_timeout(120)
            timeline = wait_for_moment(app, "first-screen-drawn", 0, 60)
            report_start(launched, timeline)
            app_pids = descendants(app.driver_process.pid)

            # Under WebDriver every console message goes to standard output;
            # the link rule writes one per link, which normal use never pays for.
            app.script("console.info = () => {};")
            results = {}
            for label, text, timeout in (("1 MB", large, 900), (f"{big_mb} MB", big, 1800)):
                before = time.time() * 1e3
                path.write_text(small + f"\n{label}\n")
                wait_for_moment(app, "document-shown", before, 30)
                results[label] = save(app, path, text, timeout)
                time.sleep(2)
                results[label]["pss"] = pss_mib(descendants(app.driver_process.pid) or app_pids)
                print(f"  {label}: {results[label]}", file=sys.stderr)
            path.write_text(small)
            wait_for_moment(app, "document-shown", time.time() * 1e3 - 1, 30)
            results["scroll"] = scroll_while_rendering(app, path, document(SCROLL_MB * 1_000_000, formulas=SCROLL_MB * 500))

        print("saves (from the write to the page):")
        for label, r in results.items():
            if label == "scroll":
                continue
            print(f"  {label:>6}: first screen {r['first']:7.0f} ms (drawn {r['drawn']:7.0f} ms), "
                  f"whole {r['whole']:7.0f} ms, longest frame gap {r['longest']:5.0f} ms, "
                  f"PSS {r['pss']:6.0f} MiB")
        scroll = results["scroll"]
        print(f"the wheel turned {WHEEL_TURNS} times while {SCROLL_MB} MB came in: "
              f"{scroll['frames']} frames in {scroll['seconds']:.1f} s, longest gap "
              f"{scroll['longest']:.0f} ms, column scrolled {scroll['scrolled']:.0f} px")
        one, many = results["1 MB"], results[f"{big_mb} MB"]
        print(f"  ratio {big_mb} MB / 1 MB first screen drawn: {many['drawn'] / one['drawn']:.2f}x; "
              f"1 MB whole / first screen drawn: {one['whole'] / one['drawn']:.1f}x")


if __name__ == "__main__":
    main()
