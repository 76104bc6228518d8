"""The menu bar, its shortcuts and dialogs in the real app: menus and dialogs
are read and driven through accessibility (AT-SPI, dogtail), shortcuts are
real X key presses (xdotool), the page is read through WebDriver."""
import os
import pathlib
import subprocess
import time

import pyatspi
import pytest

from dogtail.config import config

config.checkForA11y = False  # the session bus of the test run serves AT-SPI
config.searchBackoffDuration = 0.2
config.searchCutoffCount = 10
config.actionDelay = 0.1
config.defaultDelay = 0.1
config.logDebugToFile = False
from dogtail import tree  # noqa: E402

import harness  # noqa: E402

WEB_SITE = "https://morvel-markdown.example.com"


# --- helpers -----------------------------------------------------------------
def a11y_app(app):
    """The accessible application of `app`'s process. Only the bus is asked
    for process ids, so an app that is still shutting down cannot stall this."""
    pid = int(harness.wait_until(lambda: subprocess.run(
        ["pgrep", "-P", str(app.driver_process.pid)], capture_output=True,
        text=True).stdout.split(), 10, 0.1, "the app's process")[0])

    def find():
        # The lists of applications and of their windows are cached from
        # events this process may not have taken in yet: ask again each time.
        tree.root.clear_cache()
        for candidate in tree.root.children:
            if candidate is None or candidate.get_process_id() != pid:
                continue
            candidate.clear_cache()
            if any(c.roleName == "frame" for c in candidate.children):
                return candidate
        return None
    return harness.wait_until(find, 20, 0.2, "the app on the accessibility bus")


def dialogs(app, name):
    return [c for c in app.children if c.name == name and c.showing]


def wait_dialog(app, name, timeout=10.0):
    return harness.wait_until(lambda: next(iter(dialogs(app, name)), None), timeout, 0.1,
                              f"dialog {name!r}")


def wait_no_dialog(app, name, timeout=10.0):
    harness.wait_until(lambda: not dialogs(app, name), timeout, 0.1, f"{name!r} closed")


def labels(node):
    return [n.name for n in node.findChildren(lambda n: n.roleName == "label", showingOnly=False)]


def push_buttons(node):
    return node.findChildren(lambda n: n.roleName == "push button" and n.showing)


def press_ok(box):
    (ok,) = push_buttons(box)
    ok.doActionNamed("click")


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display}, check=True,
                   capture_output=True)


def focus_page(display, app):
    """Gives the X focus to the main window; the window hands it to the page."""
    wid = harness.wait_until(lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^MorvelMarkdown$"],
        env={**os.environ, "DISPLAY": display}, capture_output=True, text=True).stdout.split(),
        15, 0.2, "the main window")[-1]
    xdotool(display, "windowfocus", "--sync", wid)
    harness.wait_until(lambda: app.script("return document.hasFocus()"), 5,
                       message="the page holding the focus")


def register_default_app(xdg: pathlib.Path, name: str, mime_types: list[str],
                         record: pathlib.Path, field: str = "%f"):
    """A stand-in application that records its arguments, NUL-separated."""
    script = xdg / f"{name}.sh"
    script.write_text(f'#!/bin/sh\nfor a in "$@"; do printf "%s\\0" "$a"; done > "{record}"\n')
    script.chmod(0o755)
    applications = xdg / "data" / "applications"
    applications.mkdir(parents=True, exist_ok=True)
    (applications / f"{name}.desktop").write_text(
        "[Desktop Entry]\nType=Application\n"
        f"Name={name}\nExec={script} {field}\nMimeType={';'.join(mime_types)};\n")
    mimeapps = xdg / "config" / "mimeapps.list"
    mimeapps.parent.mkdir(parents=True, exist_ok=True)
    lines = mimeapps.read_text() if mimeapps.exists() else "[Default Applications]\n"
    for mime in mime_types:
        lines += f"{mime}={name}.desktop\n"
    mimeapps.write_text(lines)


def recorded_arguments(record: pathlib.Path, timeout=10.0):
    harness.wait_until(record.exists, timeout, message=f"{record.name} written")
    time.sleep(0.2)  # the stand-in's redirect creates the file before it writes
    return record.read_bytes().split(b"\0")[:-1]


@pytest.fixture
def desktop(tmp_path):
    """XDG folders with stand-in text editor, Markdown viewer and browser."""
    xdg = tmp_path / "xdg"
    xdg.mkdir()
    records = {
        "editor": xdg / "editor.args",
        "markdown": xdg / "markdown.args",
        "browser": xdg / "browser.args",
    }
    register_default_app(xdg, "stand-in-editor", ["text/plain"], records["editor"])
    register_default_app(xdg, "stand-in-markdown", ["text/markdown", "text/x-markdown"],
                         records["markdown"])
    register_default_app(xdg, "stand-in-browser",
                         ["x-scheme-handler/http", "x-scheme-handler/https"], records["browser"],
                         "%u")
    env = {"XDG_DATA_HOME": str(xdg / "data"), "XDG_CONFIG_HOME": str(xdg / "config")}
    return env, records


# --- tests -------------------------------------------------------------------
def shown_entry(item) -> str:
    """An entry as its accelerator label draws it: the label, a tab, the
    shortcut written GTK's way ("<Primary>o" is drawn "Ctrl+O")."""
    binding = item.queryAction().getKeyBinding(0).split(";")[-1]
    names = {"<Primary>": "Ctrl+", "<Control>": "Ctrl+", "<Shift>": "Shift+", "<Alt>": "Alt+"}
    text = ""
    while binding.startswith("<"):
        modifier, binding = binding[:binding.index(">") + 1], binding[binding.index(">") + 1:]
        text += names[modifier]
    return f"{item.name}\t{text}{binding.upper()}"


def test_menu_entries_read_with_their_shortcuts(launch):
    app = launch()
    bar = a11y_app(app).child(roleName="menu bar")
    menus = [(m.name, [shown_entry(i) for i in m.children]) for m in bar.children]
    assert menus == [
        ("文件", ["打开\tCtrl+O"]),
        ("编辑", ["系统文本编辑器\tCtrl+E"]),
        ("帮助", ["官网\tShift+H", "关于\tShift+A"]),
    ]


def test_ctrl_o_from_the_page_opens_the_dialog(launch, display, tmp_path):
    shown = tmp_path / "first.md"
    shown.write_text("# First document\n")
    chosen = tmp_path / "chosen doc.MD"
    chosen.write_text("# Chosen document\n")
    app = launch(shown)
    app.wait_for_text("First document")
    a11y = a11y_app(app)
    focus_page(display, app)

    # Cancel: nothing changes and nothing is logged.
    xdotool(display, "key", "ctrl+o")
    dialog = wait_dialog(a11y, "选择 Markdown 文件")
    filters = dialog.findChildren(lambda n: n.roleName == "combo box" and n.showing)
    assert [f.name for f in filters] == ["Markdown 文件 (*.md, *.markdown)"]
    dialog.findChild(lambda n: n.roleName == "push button" and n.name == "Cancel").doActionNamed(
        "click")
    wait_no_dialog(a11y, "选择 Markdown 文件")
    time.sleep(0.5)
    assert "First document" in app.text()
    assert not [line for line in app.console() if "失败" in line]

    # Choose: the page reads and shows the file (upper-case suffix included).
    focus_page(display, app)
    xdotool(display, "key", "ctrl+o")
    dialog = wait_dialog(a11y, "选择 Markdown 文件")
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^选择 Markdown 文件$"],
                         env={**os.environ, "DISPLAY": display}, capture_output=True,
                         text=True).stdout.split()[-1]
    xdotool(display, "windowfocus", "--sync", wid)
    harness.wait_until(lambda: dialog.getState().contains(pyatspi.STATE_ACTIVE), 5,
                       message="the dialog taking the keyboard")
    location = []
    def location_entry():
        if not location:
            xdotool(display, "key", "ctrl+l")
        location[:] = dialog.findChildren(
            lambda n: n.roleName == "text" and n.showing and n.focused)
        return location
    harness.wait_until(location_entry, 5, 0.5, "the location entry")
    xdotool(display, "type", "--delay", "20", str(chosen))
    # The location entry takes the whole path before Return may choose it.
    harness.wait_until(lambda: location[0].text == str(chosen), 5,
                       message="the typed path in the dialog")
    # The chooser ignores Open while it is still looking the typed folder up.
    open_button = dialog.findChild(lambda n: n.roleName == "push button" and n.name == "Open")

    def chosen_file_taken():
        if not dialogs(a11y, "选择 Markdown 文件"):
            return True
        open_button.doActionNamed("click")
        return False
    harness.wait_until(chosen_file_taken, 10, 1.0, "the dialog taking the typed path")
    app.wait_for_text("Chosen document")
    wait_no_dialog(a11y, "选择 Markdown 文件")
    assert app.call("GetCurrentFilePath") == {"ok": True, "value": str(chosen)}


def test_holding_ctrl_o_opens_one_dialog(launch, display):
    app = launch()
    a11y = a11y_app(app)
    focus_page(display, app)
    xdotool(display, "keydown", "ctrl+o")
    time.sleep(1.5)  # well past the X server's auto-repeat delay
    xdotool(display, "keyup", "o", "keyup", "ctrl")
    wait_dialog(a11y, "选择 Markdown 文件")
    time.sleep(1.0)
    assert len(dialogs(a11y, "选择 Markdown 文件")) == 1

    # Ctrl+Shift+O is no shortcut (the dialog is closed first).
    dialogs(a11y, "选择 Markdown 文件")[0].findChild(
        lambda n: n.roleName == "push button" and n.name == "Cancel").doActionNamed("click")
    wait_no_dialog(a11y, "选择 Markdown 文件")
    focus_page(display, app)
    width = app.script("return window.innerWidth")
    xdotool(display, "key", "ctrl+shift+o", "ctrl+plus")
    # Keys are taken in order: once Ctrl+plus has zoomed, Ctrl+Shift+O was
    # handled, and a call through the host follows an opening it asked for.
    harness.wait_until(lambda: app.script("return window.innerWidth") < width, 5,
                       message="Ctrl+plus after Ctrl+Shift+O")
    assert app.call("Greet", "after the keys")["ok"]
    assert not subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^选择 Markdown 文件$"],
        env={**os.environ, "DISPLAY": display}, capture_output=True, text=True).stdout.split()
    assert not dialogs(a11y, "选择 Markdown 文件")


def test_text_editor_errors_show_in_an_error_box(launch, display, tmp_path, desktop):
    env, records = desktop
    doc = tmp_path / "going away.md"
    doc.write_text("# Going away\n")

    app = launch(env=env)
    a11y = a11y_app(app)
    focus_page(display, app)
    xdotool(display, "key", "ctrl+e")
    box = wait_dialog(a11y, "错误")
    assert "当前未有已打开阅读的文件" in labels(box)
    press_ok(box)
    wait_no_dialog(a11y, "错误")

    assert app.call("ReadMarkdown", str(doc))["ok"]
    doc.unlink()
    a11y.child(roleName="menu item", name="系统文本编辑器").doActionNamed("click")
    box = wait_dialog(a11y, "错误")
    assert f"文件不存在: {doc}" in labels(box)
    press_ok(box)
    wait_no_dialog(a11y, "错误")
    assert not records["editor"].exists()


def test_text_editor_gets_exactly_the_path(launch, display, tmp_path, desktop):
    env, records = desktop
    folder = tmp_path / "my notes"
    folder.mkdir()
    doc = folder / "读 我.md"
    doc.write_text("# Read me\n")
    app = launch(doc, env=env)
    app.wait_for_text("Read me")
    focus_page(display, app)
    xdotool(display, "key", "ctrl+e")
    assert recorded_arguments(records["editor"]) == [str(doc).encode()]
    assert not records["markdown"].exists()  # the Markdown default may be this reader
    assert not dialogs(a11y_app(app), "错误")


def test_about_box_keeps_the_page_working(launch, display):
    app = launch()
    a11y = a11y_app(app)
    a11y.child(roleName="menu item", name="关于").doActionNamed("click")
    box = wait_dialog(a11y, "关于")
    assert "MorvelMarkdown 1.0.0\n轻量级Markdown阅读器" in labels(box)
    assert len(push_buttons(box)) == 1
    # While the box is open, page calls still complete.
    assert app.call("Greet", "x") == {"ok": True, "value": "Hello x, It's show time!"}
    press_ok(box)
    wait_no_dialog(a11y, "关于")

    focus_page(display, app)
    xdotool(display, "key", "shift+a")
    press_ok(wait_dialog(a11y, "关于"))
    wait_no_dialog(a11y, "关于")


def test_shift_shortcuts_leave_typed_capitals_to_the_page(launch, display, desktop):
    env, records = desktop
    app = launch(env=env)
    a11y = a11y_app(app)
    app.script("""const input = document.createElement('input');
                  input.id = 'typing'; document.body.prepend(input);""")
    focus_page(display, app)
    app.script("document.getElementById('typing').focus()")
    xdotool(display, "type", "--delay", "30", "HA")
    harness.wait_until(lambda: app.script("return document.getElementById('typing').value")
                       == "HA", 5, message="the capitals typed into the page")
    time.sleep(0.5)
    assert not dialogs(a11y, "关于")
    assert not records["browser"].exists()

    # Outside the text field, Shift+H opens the web site.
    app.script("document.getElementById('typing').blur()")
    xdotool(display, "key", "shift+h")
    assert recorded_arguments(records["browser"]) == [WEB_SITE.encode()]
