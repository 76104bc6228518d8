"""A large document in the real app: its first screen, what fills the
column, comes before the rest, and once all of it is in, the column holds the
whole document (every heading with its id, coloured code and typeset math to
the last section); a save while it is still coming in ends with the saved
text alone; a save keeps what comes before and after its change; and the
reader can scroll it while it comes in."""
import time

import pointer
import pytest
from harness import wait_until

SECTIONS = 400

# The latest mark of that name: the empty page at mount has its own render.
MOMENT = """
const mark = performance.getEntriesByName('morvel:' + arguments[0]).at(-1);
return mark ? mark.startTime : null;"""


def large_document(sections: int = SECTIONS) -> str:
    parts = ["# Large document\n\n"]
    for n in range(sections):
        parts.append(f"## Part\n\nSection {n}, [a link](https://a.org/{n}), $x_{{{n}}}$.\n\n"
                     f"```js\nconst n = {n};\n```\n\n")
    parts.append("## The end\n\nTHE-END\n")
    return "".join(parts)


def moment(app, name):
    return app.script(MOMENT, name)


def shown(app, timeout=300):
    """When the column came to hold the whole document."""
    wait_until(lambda: app.script(
        "return document.querySelector('.markdown-body').textContent.includes('THE-END')"),
        timeout, interval=0.2, message="the whole document")
    # The render's end comes in a task after the frame that drew its last piece.
    app.wait_for_document(10)
    return moment(app, "document-shown")


def test_the_first_screen_comes_first_and_the_whole_document_follows(launch, tmp_path):
    path = tmp_path / "large.md"
    path.write_text(large_document())
    app = launch(path)
    whole = shown(app)
    assert moment(app, "first-screen") < whole

    ids = app.script("return [...document.querySelectorAll('.markdown-body h2')].map((h) => h.id)")
    assert ids == ["part"] + [f"part-{n}" for n in range(1, SECTIONS)] + ["the-end"]
    last = app.script("""
        const column = document.querySelector('.markdown-body');
        return {
          formulas: column.querySelectorAll('.katex').length,
          coloured: column.querySelectorAll('pre.hljs .hljs-keyword').length,
          lastParagraph: column.lastElementChild.textContent,
        };""")
    assert last == {"formulas": SECTIONS, "coloured": SECTIONS, "lastParagraph": "THE-END"}


# Notes whether the document's last paragraph ever went into the column.
WATCH_FOR_THE_END = """
window.theEndSeen = false;
new MutationObserver((records) => {
  for (const record of records) {
    for (const node of record.addedNodes) theEndSeen ||= node.textContent.includes('THE-END');
  }
}).observe(document.querySelector('.markdown-body'), { childList: true });"""


def test_a_save_during_the_render_ends_with_the_saved_text(launch, tmp_path):
    """The render on its way stops where it is: putting the rest of it in
    first would hold the page for all of it at once."""
    path = tmp_path / "large.md"
    path.write_text(large_document(3000))
    app = launch(path)
    wait_until(lambda: moment(app, "first-screen"), 60, interval=0.05, message="the first screen")
    app.script(WATCH_FOR_THE_END)
    path.write_text("# Saved\n\nNothing else.\n")
    column = "document.querySelector('.markdown-body')"
    wait_until(lambda: app.script(f"return {column}.textContent.includes('Nothing else.')"), 120,
               interval=0.2, message="the saved text")
    assert app.script(f"return {column}.children.length") == 2
    assert app.script(f"return {column}.querySelector('h1').id") == "saved"
    assert app.script("return theEndSeen") is False


def test_the_first_screen_holds_what_fills_the_column(launch, tmp_path):
    """The first screen is what the column shows, not a fixed length of HTML:
    the rest, with its code and formulas, comes after the first frame. (The
    first document loads the code and math libraries: until they are in, a
    first screen stops before the first block that needs them.)"""
    path = tmp_path / "large.md"
    path.write_text("# Start\n\n$x$\n\n```js\nlet a;\n```\n")
    app = launch(path)
    app.wait_for_document()
    app.wait_for_text("Start")
    # What the column holds at the end of the task that showed the first screen.
    app.script("""
        const column = document.querySelector('.markdown-body');
        window.firstScreen = null;
        new MutationObserver((_, observer) => {
          if (!column.textContent.includes('Large document')) return;
          observer.disconnect();
          window.firstScreen = {
            blocks: column.children.length,
            full: column.scrollHeight > column.clientHeight,
            formulas: column.querySelectorAll('.katex').length,
          };
        }).observe(column, { childList: true });""")
    path.write_text(large_document())
    shown(app)
    first = app.script("return window.firstScreen")
    # A screen of these sections holds a dozen blocks; 16 KB of their HTML
    # held about 45.
    assert first["full"]
    assert 3 < first["blocks"] < 30
    assert 0 < first["formulas"] < SECTIONS


# When the reader's wheel turns reached the page and when the render put
# blocks into the column.
WATCH_WHEEL_AND_COLUMN = """
const column = document.querySelector('.markdown-body');
window.seen = { wheel: [], added: [] };
addEventListener('wheel', () => seen.wheel.push(performance.now()), { capture: true, passive: true });
new MutationObserver(() => seen.added.push(performance.now())).observe(column, { childList: true });"""


def test_the_render_waits_while_the_reader_scrolls(launch, tmp_path):
    """Each step of a long render lays out the whole column again, which holds
    the page for longer than a scroll can wait; while the reader turns the
    wheel, no step runs, so the column follows the wheel, and the render goes
    on once the wheel stops."""
    path = tmp_path / "large.md"
    path.write_text(large_document(3000))
    app = launch(path)
    wait_until(lambda: moment(app, "first-screen-drawn"), 60, interval=0.05,
               message="the first screen")
    app.script(WATCH_WHEEL_AND_COLUMN)
    wid = pointer.focus_window(app)
    x, y = pointer.element_point(app, ".markdown-body")
    pointer.xdotool(app.display, "mousemove", "--window", wid, "--sync", str(x + 400), str(y))
    pointer.xdotool(app.display, "click", "--repeat", "20", "--delay", "50", "5")
    wait_until(lambda: len(app.script("return seen.wheel")) == 20, 30, 0.2, "the wheel turns")
    assert not app.script(
        "return document.querySelector('.markdown-body').textContent.includes('THE-END')"), \
        "the render ended before the wheel stopped: the document is too short to tell"
    assert pointer.column_scroll(app) > 0
    shown(app)

    seen = app.script("return seen")
    first, last = seen["wheel"][0], seen["wheel"][-1]
    assert [at for at in seen["added"] if first < at < last] == []
    assert any(at > last for at in seen["added"])


DIAGRAM = "```mermaid\ngraph TD\n  A --> B\n```\n\n"


@pytest.mark.parametrize("text, save, saved", [
    (DIAGRAM + large_document(), lambda text: text.replace("THE-END", "THE-NEW-END"),
     "THE-NEW-END"),
    (large_document().replace("## The end", DIAGRAM + "## The end"),
     lambda text: text.replace("# Large document\n", "# Large document\n\nA NEW PARAGRAPH\n"),
     "A NEW PARAGRAPH"),
], ids=["the end changed, a diagram before it", "the start changed, a diagram after it"])
def test_a_save_keeps_the_nodes_before_and_after_its_change(launch, tmp_path, text, save, saved):
    """Only what changed goes in: the diagram stays drawn, the block being
    read is the same element and stays where it was."""
    path = tmp_path / "large.md"
    path.write_text(text)
    app = launch(path)
    shown(app)
    column = "document.querySelector('.markdown-body')"
    wait_until(lambda: app.script(f"return !!{column}.querySelector('div.language-mermaid svg')"),
               30, interval=0.2, message="the diagram drawn")
    app.script(f"""window.drawn = {column}.querySelector('div.language-mermaid');
        window.read = document.getElementById('part-200');
        {column}.scrollTop += read.getBoundingClientRect().top
                            - {column}.getBoundingClientRect().top - 40;""")
    drawings = sum("渲染 mermaid 代码" in line for line in app.console())
    path.write_text(save(text))
    wait_until(lambda: app.script(f"return {column}.textContent.includes('{saved}')"), 60,
               interval=0.2, message="the saved text")
    app.wait_for_document()
    assert app.script(f"return {column}.querySelector('div.language-mermaid') === window.drawn")
    assert app.script("return document.getElementById('part-200') === window.read")
    assert abs(pointer.top_in_column(app, "#part-200") - 40) <= 1
    time.sleep(0.5)
    assert sum("渲染 mermaid 代码" in line for line in app.console()) == drawings
