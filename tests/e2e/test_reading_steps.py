"""The reader's steps through documents in the real app: a document chosen
with Ctrl+O after wheel scrolling opens at its top, a contents entry leaves
the keyboard to the document, back and forward cover links within a
document, and an empty window shows its hint."""
import os
import subprocess

import pyatspi

import harness
from pointer import click, column_scroll, element_point, focus_window, key, top_in_column, \
    wait_at_column_top, xdotool
from test_menu import a11y_app, dialogs, focus_page, wait_dialog, wait_no_dialog
from test_reading_comfort import column_has_keyboard, scrolled_by, settled_scroll_top

OPEN_DIALOG = "选择 Markdown 文件"
HINT = "按 Ctrl+O 打开 Markdown 文件，或把文件拖到这里"


def chapter(title: str, sections: int = 12) -> str:
    """A long document: sections of a heading and a list of items each."""
    parts = [f"# {title}\n"]
    for s in range(sections):
        parts.append(f"## {title} section {s}\n")
        parts.append("\n".join(f"- {title} item {s}.{i}" for i in range(20)) + "\n")
    return "\n".join(parts)


def choose_with_ctrl_o(app, path):
    """Ctrl+O in the page, then the path typed into the dialog's location."""
    a11y = a11y_app(app)
    focus_page(app.display, app)
    xdotool(app.display, "key", "ctrl+o")
    dialog = wait_dialog(a11y, OPEN_DIALOG)
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{OPEN_DIALOG}$"],
                         env={**os.environ, "DISPLAY": app.display}, capture_output=True,
                         text=True).stdout.split()[-1]
    xdotool(app.display, "windowfocus", "--sync", wid)
    harness.wait_until(lambda: dialog.getState().contains(pyatspi.STATE_ACTIVE), 5,
                       message="the dialog taking the keyboard")
    location = []

    def location_entry():
        if not location:
            xdotool(app.display, "key", "ctrl+l")
        location[:] = dialog.findChildren(
            lambda n: n.roleName == "text" and n.showing and n.focused)
        return location
    harness.wait_until(location_entry, 5, 0.5, "the location entry")
    xdotool(app.display, "type", "--delay", "20", str(path))
    harness.wait_until(lambda: location[0].text == str(path), 5,
                       message="the typed path in the dialog")
    open_button = dialog.findChild(lambda n: n.roleName == "push button" and n.name == "Open")

    def chosen():
        if not dialogs(a11y, OPEN_DIALOG):
            return True
        open_button.doActionNamed("click")
        return False
    harness.wait_until(chosen, 10, 1.0, "the dialog taking the typed path")
    wait_no_dialog(a11y, OPEN_DIALOG)


def last_read(app) -> float:
    """When the page last had a document's text from the host."""
    return app.script("return performance.getEntriesByName('morvel:document-read')[0].startTime")


def wheel_down(app, notches: int):
    """Real wheel turns over the content column."""
    wid = focus_window(app)
    x, y = element_point(app, ".markdown-body")
    xdotool(app.display, "mousemove", "--window", wid, "--sync", str(x), str(y))
    xdotool(app.display, "click", "--repeat", str(notches), "--delay", "30", "5")
    harness.wait_until(lambda: settled_scroll_top(app) > 1000, 10, 0.2, "the wheel scrolling")


# The dialog is read through accessibility, which answers best before many
# apps have come and gone.
def test_a_document_chosen_after_wheel_scrolling_opens_at_its_top(launch, tmp_path):
    first, second = tmp_path / "first.md", tmp_path / "second.md"
    first.write_text(chapter("First"))
    second.write_text(chapter("Second"))
    app = launch(first)
    app.wait_for_text("First item 11.19")
    wheel_down(app, 30)

    choose_with_ctrl_o(app, second)
    app.wait_for_text("Second item 11.19")
    app.wait_for_document()
    # It stays at its top, also once the wheel's scrolling would have ended.
    assert settled_scroll_top(app) == 0
    assert 0 <= top_in_column(app, "h1") < 100

    # Choosing the document shown again keeps the reader's place.
    wheel_down(app, 30)
    place = settled_scroll_top(app)
    read = last_read(app)
    choose_with_ctrl_o(app, second)
    harness.wait_until(lambda: last_read(app) > read, 10, message="the document read again")
    assert settled_scroll_top(app) == place


def test_after_a_contents_click_the_keys_scroll_the_document(launch, tmp_path):
    doc = tmp_path / "chapter.md"
    doc.write_text(chapter("Chapter"))
    app = launch(doc)
    app.wait_for_text("Chapter item 11.19")
    app.wait_for_document()

    click(app, ".toc-link[href='#chapter-section-3']")
    wait_at_column_top(app, "#chapter-section-3")
    assert scrolled_by(app, app.display, "Next") > 0
    assert scrolled_by(app, app.display, "space") > 0
    assert scrolled_by(app, app.display, "Home") < 0
    assert column_scroll(app) == 0
    assert column_has_keyboard(app)


def test_back_and_forward_cover_links_within_the_document(launch, tmp_path):
    doc = tmp_path / "guide.md"
    filler = "\n\n".join(f"Filler {i}." for i in range(80))
    doc.write_text(
        "# Guide\n\n" + "\n\n".join(f"Intro {i}." for i in range(12)) + "\n\n"
        "[to the end](#the-end) and a note[^1].\n\n"
        f"{filler}\n\n## The end\n\nLast words.\n\n{filler}\n\n[^1]: The note.\n")
    app = launch(doc)
    app.wait_for_text("The note.")
    app.wait_for_document()
    app.script("document.querySelector('.markdown-body').scrollTop = 150")

    for link, target in [(".markdown-body a[href='#the-end']", "#the-end"),
                         (".footnote-ref a", ".footnotes")]:
        click(app, link)
        harness.wait_until(lambda: settled_scroll_top(app) > 1000, 10, 0.2,
                           f"{link} scrolling the column")
        reached = settled_scroll_top(app)
        key(app, "alt+Left")
        harness.wait_until(lambda: column_scroll(app) == 150, 10, message="the place clicked at")
        key(app, "alt+Right")
        harness.wait_until(lambda: column_scroll(app) == reached, 10,
                           message=f"the place {target} brought")
        key(app, "alt+Left")
        harness.wait_until(lambda: column_scroll(app) == 150, 10, message="the place clicked at")
    assert not [line for line in app.console() if "失败" in line]


def hint_drawn(app) -> str:
    """The column's hint as drawn: the text its stylesheet gives it, "" when none."""
    return app.script("""
        const column = document.querySelector('.markdown-body');
        const content = getComputedStyle(column, '::before').content;
        return content === 'none' || content === 'normal' ? '' : content;""")


def test_an_empty_window_shows_its_hint_until_a_document_shows(launch, tmp_path):
    empty = tmp_path / "empty.md"
    empty.write_text("")
    for args in [(), (empty,)]:
        app = launch(*args)
        harness.wait_until(lambda: HINT in hint_drawn(app), 10, message="the hint")
        # Drawn by the column, no part of the document's text or nodes.
        assert app.script("return document.querySelector('.markdown-body').childNodes.length") == 0
        assert HINT not in app.text()
        app.close()

    # A document shown takes its place; an empty save brings it back.
    app = launch(empty)
    harness.wait_until(lambda: HINT in hint_drawn(app), 10, message="the hint")
    empty.write_text("# Now a document\n")
    app.wait_for_text("Now a document")
    assert hint_drawn(app) == ""
    empty.write_text("")
    harness.wait_until(lambda: HINT in hint_drawn(app), 10, message="the hint again")
