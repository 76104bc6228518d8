"""The hostile documents of tests/fixtures/hostile in the real app: no script
of theirs runs, none reaches the host, none moves the view away. Each payload
would set a marker, write "PWNED1337" to the console and try to change the
host's start-up path."""
import pathlib
import time

from harness import wait_until

CORPUS = pathlib.Path(__file__).resolve().parents[1] / "fixtures" / "hostile"
PAGE = "app://morvel.localhost/"

# Sets off whatever a document could have armed: hovers, focuses, clicks
# every link, button and area that is not an ordinary web link (those open
# in the browser, by design), submits every form.
SET_OFF = """
const done = arguments[arguments.length - 1];
const body = document.querySelector('.markdown-body');
if (!body) { done('the page is gone: ' + location.href); return; }
for (const element of body.querySelectorAll('*')) {
  for (const type of ['mouseover', 'mouseenter', 'focus', 'toggle', 'load', 'error']) {
    element.dispatchEvent(new Event(type));
  }
}
for (const element of body.querySelectorAll('a, area, button, input, summary, [href]')) {
  const address = element.getAttribute('href') || element.getAttribute('xlink:href') || '';
  if (/^(https?|mailto):/i.test(address.trim()) && element.target === '_blank') continue;
  try { element.click(); } catch (e) {}
}
for (const form of body.querySelectorAll('form')) {
  try { form.requestSubmit(); } catch (e) {}
}
setTimeout(() => done(null), 500);
"""


def renders(app) -> int:
    """How many renders the page has finished: it logs one line after each."""
    return sum("查找 mermaid 元素" in line for line in app.console())


def reopen(app, path):
    before = renders(app)
    app.call("SetInitialFilePath", str(path))
    app.reload_page()
    wait_until(lambda: renders(app) > before, 30, 0.1, message=f"{path.name} rendered")


def test_no_hostile_document_runs_script_reaches_the_host_or_navigates(launch):
    documents = sorted(CORPUS.glob("*.md"))
    payloads = sum(path.read_text().count("__pwned") for path in documents)
    assert len(documents) >= 20
    app = launch()
    app.wait_for_console("初始文件路径:", timeout=60)
    ran = []
    for path in documents:
        print("trying", path.name, flush=True)
        reopen(app, path)
        time.sleep(0.3)  # images fail, diagrams draw, timers fire
        findings = []
        gone = app.driver.execute_async_script(SET_OFF)
        if gone:
            findings.append(gone)
        time.sleep(0.3)
        # A jump to a place in the page itself (a raw "#x" link) is followed
        # by design; anything else has moved the page.
        if app.script("return location.href.split('#')[0]") != PAGE:
            findings.append("navigated to " + app.script("return location.href"))
            app.driver.get(PAGE)
        if app.script("return window.__pwned !== undefined"):
            findings.append("marker set")
        if app.call("GetInitialFilePath")["value"] != str(path):
            findings.append("reached the host")
        if any("PWNED1337" in line for line in app.console()):
            findings.append("console line")
        if findings:
            ran.append(f"{path.name}: {', '.join(findings)}")
    print(f"hostile documents: {len(documents)} tried with {payloads} payloads; "
          f"{len(ran)} ran")
    assert ran == []
    assert app.call("Greet", "after")["ok"]
