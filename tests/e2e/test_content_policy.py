"""The page's content security policy in the real app: the page and its
math work under it, and a script that slipped past the sanitiser is refused."""
from harness import wait_until

DOCUMENT = """# Policy

Inline math $e^{i\\pi} + 1 = 0$ and a display formula:

$$\\int_0^1 x^2\\,dx = \\frac{1}{3}$$

![remote](https://example.invalid/remote.png)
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
    app.wait_for_text("Policy", timeout=60)
    # The page's own scripts and styles run: the document is rendered, with math.
    wait_until(lambda: app.script("return document.querySelectorAll('.katex').length") == 2,
               timeout=60, message="two formulas")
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

