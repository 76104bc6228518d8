"""Time from exec to the page holding a 1 MB document, beside WebKitGTK alone
loading an empty page; and ReadMarkdown's round trip through the bridge for
1 MB and 20 MB, beside `cat` reading the same file. Medians, one run."""
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "e2e"))
import harness  # noqa: E402

RUNS = 5


def make_document(path: pathlib.Path, size: int) -> None:
    """Sections of about 2 KB: a heading, prose, a list, a table and code."""
    prose = ("Some prose with *emphasis*, **strong words**, `inline code` and a "
             "[link](https://example.com). ") * 6
    parts, n = [], 0
    while sum(map(len, parts)) < size:
        n += 1
        parts.append(
            f"## Section {n}\n\n{prose}\n\n{prose}\n\n- one\n- two\n- three\n\n"
            "| name | value |\n|---|---|\n| a | 1 |\n| b | 2 |\n\n"
            "```js\nfunction add(a, b) {\n  return a + b;\n}\n```\n\n")
    text = "".join(parts)
    path.write_text(text[:size - 9] + "\nTHE-END\n")


def fresh(home: pathlib.Path) -> pathlib.Path:
    home.mkdir(parents=True, exist_ok=True)
    return home


def floor_start(display: str, home: pathlib.Path) -> float:
    env = harness.app_environment(display, home)
    started = time.time() * 1e3
    out = subprocess.run([os.environ["MORVEL_FLOOR"]], env=env, capture_output=True, text=True,
                         check=True).stdout
    return float(out.strip()) - started


def time_to_page(display: str, home: pathlib.Path, args: list[str], ready_js: str) -> float:
    """Exec (WebDriver's launch) until `ready_js` holds in the page, in ms."""
    started = time.monotonic()
    with harness.App(display, home, args) as app:
        harness.wait_until(lambda: app.script(ready_js), 30, interval=0.005)
        return (time.monotonic() - started) * 1e3


# The page holding the document's end, and the page merely mounted.
DOCUMENT_SHOWN = ("const e = document.querySelector('#app');"
                  "return !!e && e.textContent.includes('THE-END')")
PAGE_MOUNTED = "const e = document.querySelector('#app'); return !!e && e.children.length > 0"


def round_trips(app: harness.App, path: pathlib.Path) -> float:
    times = app.driver.execute_async_script("""
        const [path, runs, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
        (async () => {
          const times = [];
          for (let i = 0; i < runs; i++) {
            const t = performance.now();
            const text = await main.App.ReadMarkdown(path);
            times.push(performance.now() - t);
            if (!text.endsWith('THE-END\\n')) throw new Error('short read');
          }
          done(times);
        })().catch((e) => done(String(e)));""", str(path), RUNS + 2)
    if isinstance(times, str):
        raise RuntimeError(times)
    return statistics.median(times[2:])


def cat_time(path: pathlib.Path) -> float:
    times = []
    for _ in range(RUNS + 2):
        t = time.monotonic()
        subprocess.run(["cat", str(path)], stdout=subprocess.DEVNULL, check=True)
        times.append((time.monotonic() - t) * 1e3)
    return statistics.median(times[2:])


def main() -> None:
    work = pathlib.Path(tempfile.mkdtemp(prefix="morvel-bench-"))
    with harness.bench_display("bench/startup") as display:
        one_mb, twenty_mb = work / "1mb.md", work / "20mb.md"
        make_document(one_mb, 1 << 20)
        make_document(twenty_mb, 20 << 20)

        floor = statistics.median(floor_start(display.name, fresh(work / f"f{i}")) for i in range(RUNS))
        empty = statistics.median(time_to_page(display.name, fresh(work / f"e{i}"), [],
                                               PAGE_MOUNTED) for i in range(RUNS))
        full = statistics.median(time_to_page(display.name, fresh(work / f"a{i}"), [str(one_mb)],
                                        DOCUMENT_SHOWN) for i in range(RUNS))
        print(f"start-up: WebKitGTK alone, empty page {floor:.0f} ms (floor)")
        print(f"start-up: app, page mounted, no document {empty:.0f} ms "
              f"({empty / floor:.2f}x the floor; includes the WebDriver launch)")
        print(f"start-up: app, 1 MB document in the DOM {full:.0f} ms "
              f"({full / floor:.2f}x the floor, {full / empty:.2f}x the app without a document)")

        with harness.App(display.name, fresh(work / "bridge"), []) as app:
            for label, path in (("1 MB", one_mb), ("20 MB", twenty_mb)):
                bridge = round_trips(app, path)
                cat = cat_time(path)
                print(f"ReadMarkdown round trip {label}: {bridge:.1f} ms, cat {cat:.1f} ms, "
                      f"ratio {bridge / cat:.1f}x")


if __name__ == "__main__":
    main()
