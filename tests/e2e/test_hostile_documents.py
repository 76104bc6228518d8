"""The hostile documents of tests/fixtures/hostile in the real app: no script
of theirs runs, none reaches the host, none moves the view away. Each payload
would set a marker, write "PWNED1337" to the console and try to change the
host's start-up path."""
import pathlib
import re
import time

from selenium.common.exceptions import WebDriverException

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


# The delays a payload can ask for before it fires: a refresh's seconds, a
# timer's milliseconds, an animation's begin or duration.
DELAYS = [
    (re.compile(r'http-equiv="refresh"[^>]*content="(\d+(?:\.\d+)?)', re.I), 1000),
    (re.compile(r"set(?:Timeout|Interval)\(.*?,\s*(\d+)\s*\)", re.S), 1),
    (re.compile(r'(?:begin|dur)="(\d+(?:\.\d+)?)s"'), 1000),
]


def slowest_payload_ms(text: str) -> float:
    return max([float(found) * scale for pattern, scale in DELAYS
                for found in pattern.findall(text)], default=0)


def wait_in_page(app, milliseconds: float) -> str | None:
    """Waits on the page's own clock, the one its payloads' timers run on: a
    timer that fires later than this was armed with a longer delay. Answers
    what went wrong when the page went away meanwhile."""
    try:
        app.driver.execute_async_script(
            "setTimeout(arguments[arguments.length - 1], arguments[0])", milliseconds)
        return None
    except WebDriverException as error:
        return f"the page went away while its payloads had time: {error.msg}"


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
    # The corpus keeps payloads that fire seconds late: the wait covers them.
    assert max(slowest_payload_ms(path.read_text()) for path in documents) >= 2000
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
        # Past the slowest payload of the document, armed at the latest by
        # setting it off.
        gone = wait_in_page(app, max(300, slowest_payload_ms(path.read_text()) + 500))
        if gone:
            findings.append(gone)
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
