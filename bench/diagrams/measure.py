#!/usr/bin/python3
"""Saves documents while the app shows them and prints, from the host's
answer with the new text: the time until the page shows the text (the
render, the floor) and until the last of 20 mixed diagrams is drawn; then,
for a document without diagrams, the diagram pass's own time beside its
render and the diagram modules it fetched. Usage: measure.py [SAVES]"""
import pathlib
import statistics
import sys
import time

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
import harness  # noqa: E402
from diagram_samples import KINDS, fence  # noqa: E402

MIXED = ["flowchart", "sequence", "class", "state-v2", "entity-relationship", "journey", "gantt",
         "pie", "quadrant", "requirement", "git-graph", "c4", "mind-map", "timeline", "kanban",
         "sankey", "xy-chart", "block", "packet", "architecture"]

# Times, in the page's clock, the host's answer to a read, the first moment
# the page shows the marked text, and the moment the expected number of
# diagrams is drawn and the pass has given back the body's style. For a
# document without diagrams it also times the pass itself: from its look-up
# of the marked blocks to its console count.
PROBE = """
const read = window.main.App.ReadMarkdown;
window.main.App.ReadMarkdown = (...args) => read(...args).then((text) => {
  window.__answeredAt = performance.now();
  return text;
});
for (const owner of [Document.prototype, Element.prototype]) {
  const find = owner.querySelectorAll;
  owner.querySelectorAll = function (selector) {
    if (selector === 'code.language-mermaid') window.__passStartedAt = performance.now();
    return find.call(this, selector);
  };
}
const log = console.log;
console.log = (...args) => {
  log(...args);
  if (args[0] === '查找 mermaid 元素:' && args[1] === 0) window.__emptyPassEndedAt = performance.now();
};
window.__expect = (marker, diagrams) => {
  window.__result = null;
  window.__passStartedAt = window.__emptyPassEndedAt = null;
  let shown = null;
  const check = () => {
    const column = document.querySelector('.markdown-body');
    const first = column?.firstElementChild;
    if (shown === null && first && first.textContent.includes(marker)) shown = performance.now();
    if (shown === null) return;
    const drawn = column.querySelectorAll('div.language-mermaid').length;
    if (drawn === diagrams && document.body.style.overflow === '') {
      observer.disconnect();
      window.__result = {answered: window.__answeredAt, shown, drawn: performance.now()};
    }
  };
  const observer = new MutationObserver(check);
  observer.observe(document.querySelector('#app'), {childList: true, subtree: true});
  observer.observe(document.body, {attributes: true, attributeFilter: ['style']});
};
"""


def mixed_document() -> str:
    samples = dict(KINDS)
    return "\n".join(f"## {name}\n\nA line of prose about the {name} diagram.\n\n{fence(samples[name])}"
                     for name in MIXED)


def plain_document(size: int) -> str:
    block = ("## Section\n\nA paragraph of plain prose that goes on for a while, with *some* "
             "emphasis and `code`, so that the renderer has ordinary work to do.\n\n"
             "```js\nconst answer = 40 + 2;\n```\n\n")
    return block * (size // len(block) + 1)


def settle(app):
    app.driver.execute_async_script(
        """const done = arguments[arguments.length - 1];
           requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)));""")
    time.sleep(0.3)


def save_and_time(app, path, body, diagrams, label):
    app.script("window.__expect(arguments[0], arguments[1])", label, diagrams)
    path.write_text(f"# {label}\n\n{body}", encoding="utf-8")
    result = harness.wait_until(lambda: app.script("return window.__result"), 180, interval=0.02,
                                message=label)
    result["pass"] = app.script(
        "return window.__emptyPassEndedAt === null ? null : window.__emptyPassEndedAt - window.__passStartedAt")
    settle(app)
    return {"render": result["shown"] - result["answered"], "drawn": result["drawn"] - result["answered"],
            "pass": result["pass"]}


def median(runs, key):
    return statistics.median(run[key] for run in runs)


def modules(app):
    # Script modules but highlight.js's grammars, which a document's code fences load.
    return [p for p in app.page_requests() if p.startswith("/assets/") and p.endswith(".js")
            and not p.startswith("/assets/highlight-")]


def main():
    saves = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    plain = plain_document(10_000)
    mixed = mixed_document()
    with harness.bench_app("bench/diagrams", "start\n") as (app, path):
        app.script(PROBE)
        before = len(modules(app))
        without = [save_and_time(app, path, plain, 0, f"plain-{n}") for n in range(saves)]
        fetched_without = len(modules(app)) - before
        first = save_and_time(app, path, mixed, len(MIXED), "mixed-first")
        fetched_first = len(modules(app)) - before - fetched_without
        later = [save_and_time(app, path, mixed, len(MIXED), f"mixed-{n}") for n in range(saves)]

    print(f"diagram pass, {len(MIXED)} mixed diagrams ({len(mixed) // 1000} KB), from the host's answer")
    print(f"  {'first document (Mermaid and ' + str(fetched_first) + ' modules loaded)':<50}"
          f" render {first['render']:7.1f} ms   drawn {first['drawn']:8.1f} ms"
          f"   ratio {first['drawn'] / first['render']:6.1f}x")
    render, drawn = median(later, "render"), median(later, "drawn")
    print(f"  {f'later saves, median of {saves}':<50} render {render:7.1f} ms   drawn {drawn:8.1f} ms"
          f"   ratio {drawn / render:6.1f}x   {(drawn - render) / len(MIXED):5.1f} ms a diagram")
    render = median(without, "render")
    passes = [run["pass"] for run in without if run["pass"] is not None]
    if not passes:
        pass_text = "diagram pass not observed"
    elif max(passes) < 1:
        # The page's clock counts whole milliseconds.
        pass_text = f"diagram pass under 1 ms (the page clock's step) in {len(passes)} of {saves} saves"
    else:
        cost = statistics.median(passes)
        pass_text = f"diagram pass {cost:.1f} ms ({100 * cost / render:.1f} % of the render)"
    print(f"document without diagrams ({len(plain) // 1000} KB), median of {saves} saves: "
          f"render {render:.1f} ms; {pass_text}; diagram modules fetched: {fetched_without}")


if __name__ == "__main__":
    main()
