#!/usr/bin/python3
"""Saves a document SAVES times (10 KB and 1 MB) while the app shows it and
prints, per size, the median time from the completed write to the new text
in the DOM, and the median time from the host's answer to the DOM (the
page's own render of the same text, the floor). Usage: measure.py [SAVES]"""
import pathlib
import statistics
import sys
import time

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
import harness  # noqa: E402

# Records, in the page's wall clock, when the host's answer to a read arrives
# and when the first block of the document shows a given marker.
PROBE = """
const read = window.main.App.ReadMarkdown;
window.main.App.ReadMarkdown = (...args) => read(...args).then((text) => {
  window.__answeredAt = performance.timeOrigin + performance.now();
  return text;
});
window.__expect = (marker) => {
  window.__shown = null;
  const app = document.querySelector('#app');
  const observer = new MutationObserver(() => {
    const first = app.querySelector('.markdown-body')?.firstElementChild;
    if (first && first.textContent.includes(marker)) {
      window.__shown = {at: performance.timeOrigin + performance.now(), answered: window.__answeredAt};
      observer.disconnect();
    }
  });
  observer.observe(app, {childList: true, subtree: true, characterData: true});
};
"""


def document_of(size: int) -> str:
    block = ("## Section\n\nA paragraph of plain prose that goes on for a while, with *some* "
             "emphasis and `code`, so that the renderer has ordinary work to do.\n\n"
             "- one item\n- another item\n\n")
    return block * (size // len(block) + 1)


def settle(app):
    """Waits until the page has laid out and painted the last text and has
    nothing queued, so the next save meets an idle page as a reader's would."""
    app.driver.execute_async_script(
        """const done = arguments[arguments.length - 1];
           requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)));""")
    time.sleep(0.2)  # the contents and diagram passes run after the render


def measure(app, path: pathlib.Path, size: int, saves: int):
    body = document_of(size)
    latencies, renders = [], []
    for n in range(saves):
        marker = f"reload-marker-{size}-{n}"
        app.script("window.__expect(arguments[0])", marker)
        with open(path, "w") as out:
            out.write(f"{marker}\n\n{body}")
        written = time.time() * 1000
        shown = harness.wait_until(lambda: app.script("return window.__shown"), 30,
                                   interval=0.01, message=marker)
        latencies.append(shown["at"] - written)
        renders.append(shown["at"] - shown["answered"])
        settle(app)
    return statistics.median(latencies), statistics.median(renders)


def main():
    saves = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    with harness.bench_app("bench/reload", "start\n") as (app, path):
        app.script(PROBE)
        results = [(size, *measure(app, path, size, saves)) for size in (10_000, 1_000_000)]
    print(f"live reload, median of {saves} saves: completed write -> new text in the DOM")
    for size, latency, render in results:
        label = f"{size // 1000} KB" if size < 1_000_000 else f"{size // 1_000_000} MB"
        print(f"  {label:>6}: reload {latency:8.1f} ms   page render alone (floor) {render:8.1f} ms"
              f"   ratio {latency / render:5.2f}x   watcher+read+bridge {latency - render:7.1f} ms")


if __name__ == "__main__":
    main()
