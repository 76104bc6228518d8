"""Reading comfort with real keys (xdotool): the document has the keyboard
from the start and after every reload, find in page, zoom, the closing keys,
copying formulas as TeX, the code font and the open dialog's folder."""
import os
import re
import subprocess
import time

import pytest

import harness
from test_menu import a11y_app, dialogs, focus_page, wait_dialog, wait_no_dialog, xdotool

COLUMN = "document.querySelector('.markdown-body')"


def long_document(title: str, extra: str = "") -> str:
    lines = [f"# {title}", "", "[first link](https://example.com/first)", ""]
    lines += [f"Paragraph {n} of filler text to scroll through." for n in range(200)]
    return "\n\n".join(lines) + "\n\n" + extra


def scroll_top(app) -> float:
    return app.script(f"return {COLUMN}.scrollTop")


def column_has_keyboard(app) -> bool:
    return app.script(f"const c = {COLUMN}; return c.contains(document.activeElement)")


def settled_scroll_top(app) -> float:
    """The column's position once its smooth scrolling has come to rest."""
    def resting():
        now = scroll_top(app)
        time.sleep(0.2)
        return scroll_top(app) == now and [now]
    return harness.wait_until(resting, 10, 0, "the column at rest")[0]


def scrolled_by(app, display, key: str) -> float:
    before = settled_scroll_top(app)
    xdotool(display, "key", key)
    harness.wait_until(lambda: scroll_top(app) != before, 5, 0.05, f"{key} scrolling the column")
    return settled_scroll_top(app) - before


# The tests that read the window through accessibility come first: a
# registry that many apps came and went on answers slowly.
def window_widgets(node):
    """The window's own widgets: the page's large accessible tree is skipped,
    as walking it over the bus is slow enough to stall the bus for others."""
    for child in node.children:
        if child is None or child.roleName.startswith("document"):
            continue
        yield child
        yield from window_widgets(child)


def find_bar_position(a11y):
    return next((n.name for n in window_widgets(a11y) if n.roleName == "label" and n.showing
                 and re.fullmatch(r"\d+ / \d+", n.name or "")), None)


def find_bar_entries(a11y):
    return [n for n in window_widgets(a11y) if n.roleName == "text" and n.showing]


def wait_position(a11y, expected: str):
    return harness.wait_until(lambda: find_bar_position(a11y) == expected, 10, 0.2,
                              f"the find bar showing {expected!r} (has {find_bar_position(a11y)!r})")


def find_entry(a11y):
    return harness.wait_until(lambda: next((n for n in find_bar_entries(a11y) if n.focused),
                                           None), 5, 0.2, "the find bar's entry with the keyboard")


def test_find_in_page(launch, display, tmp_path, desktop_records):
    env, records = desktop_records
    doc = tmp_path / "find.md"
    doc.write_text(long_document("查找测试", "最后一段：阅读的乐趣。\n\nALPHA and alpha.\n")
                   .replace("Paragraph 3 ", "阅读 Paragraph 3 ")
                   .replace("Paragraph 7 ", "Paragraph 7 阅读 "))
    app = launch(doc, env=env)
    app.wait_for_text("阅读的乐趣")
    a11y = a11y_app(app)
    focus_page(display, app)

    xdotool(display, "key", "ctrl+f")
    entry = find_entry(a11y)
    # The CJK text arrives as an input method would commit it. (xdotool can
    # only type it by remapping a key, which upsets the accessibility
    # registry for every app started after.)
    entry.text = "阅读"
    harness.wait_until(lambda: entry.text == "阅读", 5, message="the CJK text entered")
    wait_position(a11y, "1 / 3")

    # Enter and Shift+Enter step through the matches and wrap at both ends;
    # the last match, far down, is scrolled into view in the column.
    xdotool(display, "key", "Return")
    wait_position(a11y, "2 / 3")
    xdotool(display, "key", "Return")
    wait_position(a11y, "3 / 3")
    harness.wait_until(lambda: scroll_top(app) > 1000, 5, message="the last match in view")
    shown = app.script(f"""const r = getSelection().getRangeAt(0).getBoundingClientRect();
                           const c = {COLUMN}.getBoundingClientRect();
                           return [getSelection().toString(), r.top >= c.top && r.bottom <= c.bottom]""")
    assert shown == ["阅读", True]
    xdotool(display, "key", "Return")
    wait_position(a11y, "1 / 3")
    xdotool(display, "key", "shift+Return")
    wait_position(a11y, "3 / 3")

    # Case does not matter; capitals are typing, never the menu's Shift keys.
    xdotool(display, "key", "ctrl+a", "BackSpace")
    xdotool(display, "type", "--delay", "50", "ALPHA")
    harness.wait_until(lambda: entry.text == "ALPHA", 5, message="the capitals typed")
    wait_position(a11y, "1 / 2")
    xdotool(display, "key", "ctrl+a")
    xdotool(display, "type", "--delay", "50", "HA")
    harness.wait_until(lambda: entry.text == "HA", 5, message="Shift+H and Shift+A typed")
    time.sleep(0.5)
    assert not dialogs(a11y, "关于")
    assert not records["browser"].exists()
    xdotool(display, "key", "ctrl+a", "BackSpace")
    xdotool(display, "type", "--delay", "50", "no such words")
    wait_position(a11y, "0 / 0")

    # Escape closes the bar and the document has the keyboard again.
    xdotool(display, "key", "Escape")
    harness.wait_until(lambda: find_bar_position(a11y) is None and not find_bar_entries(a11y),
                       5, 0.2, "the find bar closed")
    key = "Next" if settled_scroll_top(app) == 0 else "Prior"
    assert scrolled_by(app, display, key) != 0


@pytest.fixture
def desktop_records(tmp_path):
    """A stand-in browser, so that a stray Shift+H would be seen."""
    from test_menu import register_default_app
    xdg = tmp_path / "xdg"
    xdg.mkdir()
    records = {"browser": xdg / "browser.args"}
    register_default_app(xdg, "stand-in-browser",
                         ["x-scheme-handler/http", "x-scheme-handler/https"], records["browser"],
                         "%u")
    return {"XDG_DATA_HOME": str(xdg / "data"), "XDG_CONFIG_HOME": str(xdg / "config")}, records


def test_open_dialog_starts_in_the_documents_folder(launch, display, tmp_path):
    folder = tmp_path / "notes folder"
    folder.mkdir()
    doc = folder / "shown.md"
    doc.write_text("# Shown\n")
    (folder / "beside it.md").write_text("# Beside\n")
    app = launch("shown.md", cwd=str(folder))  # a relative path: a relative folder
    app.wait_for_text("Shown")
    a11y = a11y_app(app)
    focus_page(display, app)
    xdotool(display, "key", "ctrl+o")
    dialog = wait_dialog(a11y, "选择 Markdown 文件")
    harness.wait_until(lambda: dialog.findChildren(
        lambda n: n.roleName == "table cell" and n.name == "beside it.md", showingOnly=False),
        10, 0.3, "the document's folder listed in the dialog")
    dialog.findChild(lambda n: n.roleName == "push button" and n.name == "Cancel").doActionNamed(
        "click")
    wait_no_dialog(a11y, "选择 Markdown 文件")


def test_keys_scroll_the_document_at_start_and_after_a_reload(launch, display, tmp_path):
    doc = tmp_path / "long.md"
    doc.write_text(long_document("Before the reload"))
    app = launch(doc)
    app.wait_for_text("Paragraph 199")
    focus_page(display, app)  # the window gets the focus; nothing is clicked

    # Each key scrolls the column at once, in its direction.
    assert scrolled_by(app, display, "Next") > 0
    assert scrolled_by(app, display, "space") > 0
    assert scrolled_by(app, display, "Down") > 0
    assert scrolled_by(app, display, "Prior") < 0
    assert scrolled_by(app, display, "End") > 0
    assert app.script(f"const c = {COLUMN}; return c.scrollTop + c.clientHeight >= "
                      "c.scrollHeight - 1")
    assert scrolled_by(app, display, "Home") < 0
    assert scroll_top(app) == 0

    # Tab goes on to the document's first link.
    xdotool(display, "key", "Tab")
    harness.wait_until(lambda: app.script("return document.activeElement.textContent")
                       == "first link", 5, message="Tab reaching the first link")

    # A reload replaces the focused link: the keyboard stays with the document.
    doc.write_text(long_document("After the reload"))
    app.wait_for_text("After the reload")
    harness.wait_until(lambda: column_has_keyboard(app), 5, message="the column's keyboard")
    assert scrolled_by(app, display, "Next") > 0


def test_a_key_the_page_answers_late_leaves_the_next_key_to_the_page(launch, display, tmp_path):
    """Ctrl reaches the page before F opens the find bar; a page slow to
    answer it sends it back after the find bar has the keyboard. The first
    key after Escape still belongs to the page."""
    doc = tmp_path / "late.md"
    doc.write_text(long_document("迟到的按键"))
    app = launch(doc)
    app.wait_for_text("迟到的按键")
    focus_page(display, app)
    app.script("""addEventListener("keydown", (event) => {
                    if (event.key !== "Control") return;
                    const end = performance.now() + 600;
                    while (performance.now() < end);
                  }, true)""")
    xdotool(display, "key", "ctrl+f")
    harness.wait_until(lambda: not app.script("return document.hasFocus()"), 5, 0.1,
                       "the find bar taking the keyboard")
    # The page runs this once done with Ctrl; its answer to Ctrl went back first.
    app.script("return true")
    xdotool(display, "key", "Escape")
    harness.wait_until(lambda: app.script("return document.hasFocus()"), 5, 0.1,
                       "the page holding the keyboard again")
    assert scrolled_by(app, display, "Next") > 0


def test_zoom_keys_and_ctrl_wheel(launch, display, tmp_path):
    doc = tmp_path / "zoom.md"
    doc.write_text("# Zoom\n\nsome text\n")
    app = launch(doc)
    app.wait_for_text("some text")
    focus_page(display, app)
    width = app.script("return window.innerWidth")

    def zoom_after(*keys) -> float:
        before = app.script("return window.innerWidth")
        xdotool(display, "key", *keys)
        harness.wait_until(lambda: app.script("return window.innerWidth") != before, 5,
                           message=f"{keys} changing the zoom")
        return round(width / app.script("return window.innerWidth"), 2)

    assert zoom_after("ctrl+plus") == 1.1
    assert zoom_after("ctrl+plus") == 1.25
    assert zoom_after("ctrl+minus") == 1.1
    assert zoom_after("ctrl+minus", "ctrl+minus") == 0.9
    assert zoom_after("ctrl+0") == 1.0
    for _ in range(8):
        xdotool(display, "key", "ctrl+minus")
    time.sleep(0.5)
    assert round(width / app.script("return window.innerWidth"), 2) == 0.5  # the bottom rung
    xdotool(display, "key", "ctrl+0")

    # The wheel with Ctrl, over the page: up enlarges, down shrinks.
    window = app.window_id()
    xdotool(display, "mousemove", "--window", window, "700", "400")
    before = app.script("return window.innerWidth")
    xdotool(display, "keydown", "ctrl", "click", "4", "keyup", "ctrl")
    harness.wait_until(lambda: app.script("return window.innerWidth") < before, 5,
                       message="Ctrl+wheel up zooming in")
    zoomed = app.script("return window.innerWidth")
    assert round(width / zoomed, 2) == 1.1

    # The zoom stays for the run: a reload keeps it.
    doc.write_text("# Zoom\n\nother text\n")
    app.wait_for_text("other text")
    assert app.script("return window.innerWidth") == zoomed


@pytest.mark.parametrize("keys", ["ctrl+q", "ctrl+w"])
def test_closing_keys_end_the_process_cleanly(launch_plain, display, tmp_path, keys):
    doc = tmp_path / "close.md"
    doc.write_text("# Close me\n")
    app = launch_plain(doc)
    window = app.window_id()
    xdotool(display, "windowfocus", "--sync", window)
    time.sleep(0.5)  # the page's first render
    xdotool(display, "key", keys)
    status, out, err = app.finish(timeout=15)
    assert status == 0
    assert "ERR" not in err


def clipboard(display) -> str:
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          text=True, env={**os.environ, "DISPLAY": display}).stdout


def test_copied_formulas_give_their_tex(launch, display, tmp_path):
    doc = tmp_path / "math.md"
    doc.write_text("Euler: $e^{i\\pi}+1=0$ holds.\n\n$$\n\\int_0^1 x^2\\,dx = \\frac13\n$$\n")
    app = launch(doc)
    app.wait_for_text("Euler")
    before = app.script(f"return {COLUMN}.innerHTML")
    focus_page(display, app)
    xdotool(display, "key", "ctrl+a")
    xdotool(display, "key", "ctrl+c")
    copied = harness.wait_until(lambda: "Euler" in clipboard(display) and clipboard(display), 5,
                                message="the copied text on the clipboard")
    assert "Euler: $e^{i\\pi}+1=0$ holds." in copied
    assert "$$\n\\int_0^1 x^2\\,dx = \\frac13\n$$" in copied
    assert app.script(f"return {COLUMN}.innerHTML") == before


def test_code_uses_the_installed_monospace_face_without_ligatures(launch, tmp_path):
    listed = subprocess.run(["fc-list", ":family=Liberation Mono"], capture_output=True,
                            text=True).stdout
    assert listed, "Liberation Mono is not installed"
    doc = tmp_path / "code.md"
    doc.write_text("```\noffice -> affine ffi\n```\n\nInline `ffi` too.\n")
    app = launch(doc)
    app.wait_for_text("affine")
    # Canvas text is matched to faces like the page's: drawn in the code
    # block's font, it is pixel for pixel Liberation Mono, not another face.
    drawn = app.script("""
        const code = document.querySelector('pre code');
        const style = getComputedStyle(code);
        const draw = (family) => {
          const canvas = document.createElement('canvas');
          canvas.width = 400; canvas.height = 40;
          const context = canvas.getContext('2d');
          context.font = `${style.fontSize} ${family}`;
          context.fillText('office -> affine ffi gQ@0', 2, 28);
          return Array.from(context.getImageData(0, 0, 400, 40).data).join(',');
        };
        const inline = getComputedStyle(document.querySelector('p code'));
        return {
          block: draw(style.fontFamily) === draw('"Liberation Mono"'),
          other: draw(style.fontFamily) === draw('"DejaVu Sans Mono"'),
          ligatures: [style.fontVariantLigatures, inline.fontVariantLigatures],
        };""")
    assert drawn == {"block": True, "other": False, "ligatures": ["none", "none"]}
