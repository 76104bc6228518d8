"""The page's content security policy in the real app: the page, math and
diagrams work under it, and a script that slipped past the sanitiser is
refused."""
from harness import wait_until

DOCUMENT = """# Policy

Inline math $e^{i\\pi} + 1 = 0$ and a display formula:

$$\\int_0^1 x^2\\,dx = \\frac{1}{3}$$

![remote](https://example.invalid/remote.png)
"""

# One source of each kind of drawing the page's diagram library offers.
DIAGRAMS = {
    "flowchart": "graph TD\n  A[Start] --> B{Choice}\n  B -->|yes| C[Done]\n  B -->|no| A",
    "sequence": "sequenceDiagram\n  Alice->>Bob: Hello\n  Bob-->>Alice: Hi",
    "class": "classDiagram\n  Animal <|-- Duck\n  Animal : +int age",
    "state": "stateDiagram-v2\n  [*] --> Still\n  Still --> Moving\n  Moving --> [*]",
    "er": "erDiagram\n  CUSTOMER ||--o{ ORDER : places",
    "gantt": "gantt\n  title Plan\n  dateFormat YYYY-MM-DD\n  section A\n  Task :a1, 2024-01-01, 3d",
    "pie": "pie title Pets\n  \"Dogs\" : 386\n  \"Cats\" : 85",
    "journey": "journey\n  title Day\n  section Work\n    Code: 5: Me",
    "gitGraph": "gitGraph\n  commit\n  branch dev\n  commit\n  checkout main\n  merge dev",
    "mindmap": "mindmap\n  root((Root))\n    A\n    B",
    "timeline": "timeline\n  title History\n  2020 : One\n  2021 : Two",
    "quadrant": "quadrantChart\n  title Q\n  x-axis Low --> High\n  y-axis Low --> High\n  A: [0.3, 0.6]",
    "xychart": "xychart-beta\n  x-axis [a, b, c]\n  bar [1, 2, 3]",
    "requirement": "requirementDiagram\n  requirement r {\n    id: 1\n    text: t\n  }",
    "block": "block-beta\n  columns 2\n  a b",
    "sankey": "sankey-beta\n  A,B,10\n  B,C,5",
}

# Renders every source with the page's own diagram module and reports, for
# each, the drawing's size or the error it failed with.
RENDER_DIAGRAMS = """
const [sources, done] = [arguments[0], arguments[arguments.length - 1]];
const entry = document.querySelector('script[type=module]').src;
fetch(entry).then((r) => r.text())
  .then((text) => import(new URL('./' + text.match(/mermaid\\.core-[0-9a-f]{8}\\.js/)[0], entry)))
  .then(async ({default: mermaid}) => {
    mermaid.initialize({startOnLoad: false, securityLevel: 'strict'});
    const results = {};
    for (const [kind, source] of Object.entries(sources)) {
      try {
        const {svg} = await mermaid.render('policy-' + kind, source);
        const box = document.createElement('div');
        box.innerHTML = svg;
        document.body.appendChild(box);
        const drawn = box.querySelector('svg').getBBox();
        results[kind] = drawn.width > 0 && drawn.height > 0 ? 'drawn' : 'empty';
      } catch (e) {
        results[kind] = 'failed: ' + String(e && e.message || e);
      }
    }
    done(results);
  }, (e) => done('import failed: ' + String(e)));
"""

# Slips script into the page in every way a sanitiser could miss, and counts
# what the policy refused.
INJECT = """
const done = arguments[arguments.length - 1];
window.__ran = [];
window.__refused = [];
document.addEventListener('securitypolicyviolation',
                          (e) => window.__refused.push(e.violatedDirective));
const host = document.querySelector('.markdown-body');
const inline = document.createElement('script');
inline.textContent = "window.__ran.push('inline script')";
host.appendChild(inline);
host.insertAdjacentHTML('beforeend',
    '<img src="data:," onerror="window.__ran.push(\\'event handler\\')">' +
    '<a id="js-link" href="javascript:window.__ran.push(\\'javascript link\\')">x</a>' +
    '<iframe src="data:text/html,<script>parent.__ran.push(1)</script>"></iframe>' +
    '<object data="data:text/html,x"></object>');
const external = document.createElement('script');
external.src = 'https://example.invalid/evil.js';
host.appendChild(external);
try { eval("window.__ran.push('eval')"); } catch (e) { window.__refused.push('eval: ' + e.name); }
try { new Function("window.__ran.push('Function')")(); } catch (e) { window.__refused.push('Function: ' + e.name); }
document.getElementById('js-link').click();
setTimeout(() => done({ran: window.__ran, refused: window.__refused}), 1000);
"""


def test_the_policy_holds_on_the_page_document(launch, tmp_path):
    document = tmp_path / "policy.md"
    document.write_text(DOCUMENT, encoding="utf-8")
    app = launch(document)
    app.wait_for_text("Policy")
    # The page's own scripts and styles run: the document is rendered, with math.
    wait_until(lambda: app.script("return document.querySelectorAll('.katex').length") == 2,
               message="two formulas")
    app.driver.execute_async_script("document.fonts.ready.then(() => arguments[0]())")
    assert app.script("return document.fonts.check('16px KaTeX_Main')")
    header = app.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        fetch('/').then((r) => done(r.headers.get('content-security-policy')), (e) => done(String(e)));""")
    assert "script-src 'self';" in header and "object-src 'none'" in header

    outcome = app.driver.execute_async_script(INJECT)
    assert outcome["ran"] == []
    assert "script-src" in " ".join(outcome["refused"]) or "script-src-elem" in " ".join(outcome["refused"])
    assert any(item.startswith("eval: EvalError") for item in outcome["refused"]), outcome
    assert app.script("return location.href") == "app://morvel.localhost/"
    # The page still answers.
    assert app.call("Greet", "after")["ok"]


def test_every_diagram_kind_draws_under_the_policy(launch, tmp_path):
    document = tmp_path / "diagrams.md"
    document.write_text("# Diagrams\n", encoding="utf-8")
    app = launch(document)
    app.wait_for_text("Diagrams")
    results = app.driver.execute_async_script(RENDER_DIAGRAMS, DIAGRAMS)
    assert isinstance(results, dict), results
    failed = {kind: result for kind, result in results.items() if result != "drawn"}
    assert failed == {}
