"""The menu bar and its shortcuts under Wine: the entries the window holds,
the four commands from keys and from the menu, and the boxes they show."""

import json

from conftest import PROBE
from wine_desktop import wait_until

NOTIFY = "window.__morvelEvents&&window.__morvelEvents.notify("

ENTRIES = [
    "menu: 文件 > 打开\\tCtrl+O",
    "menu: 编辑 > 系统文本编辑器\\tCtrl+E",
    "menu: 帮助 > 官网\\tShift+H",
    "menu: 帮助 > 关于\\tShift+A",
]
ABOUT_TEXT = "MorvelMarkdown 1.0.0\n轻量级Markdown阅读器"


def open_file_events(app):
    return [s for s in app.scripts() if '"openFile"' in s]


def wait_for_open_file_events(app, count):
    assert wait_until(lambda: len(open_file_events(app)) >= count, 10), app.scripts()
    return open_file_events(app)


def test_the_menu_bar_holds_the_four_entries_with_their_shortcuts(launch, screenshot):
    app = launch(env={"MORVEL_TRACE_WINDOW": "1"})
    app.wait_for_window()
    assert [line for line in app.stderr().splitlines() if line.startswith("menu: ")] == ENTRIES
    # F10 selects the menu bar, Down opens its first menu.
    app.key("F10", "Down")
    screenshot("menu-open")
    app.key("Escape", "Escape")
    assert app.close() == 0


def test_ctrl_o_sends_open_file_once_however_long_it_is_held(launch):
    app = launch()
    app.wait_for_window()
    window = app.x_window()
    # Not a shortcut: more modifiers, or none.
    app.key("ctrl+shift+o", "ctrl+alt+o", "o", "shift+o", window=window)
    # Held: the presses after the first are repeats.
    app.desktop.xdotool("keydown", "--window", window, "ctrl")
    for _ in range(4):
        app.desktop.xdotool("keydown", "--window", window, "o")
    app.desktop.xdotool("keyup", "--window", window, "o")
    app.desktop.xdotool("keyup", "--window", window, "ctrl")
    events = wait_for_open_file_events(app, 1)
    # A second press after the release counts again, and shows that nothing
    # more was on its way.
    app.key("ctrl+o", window=window)
    events = wait_for_open_file_events(app, 2)
    assert len(events) == 2
    assert all(s == NOTIFY + '"openFile",[])' for s in events), events
    assert app.close() == 0


def test_ctrl_e_without_a_document_shows_the_error_box(launch):
    app = launch()
    app.wait_for_window()
    app.key("ctrl+e")
    box = app.wait_for_box("错误")
    assert box["text"] == "当前未有已打开阅读的文件"
    assert (box["icon"], box["topmost"], box["ownedByWindow"]) == (True, True, True), box
    assert len(box["buttons"]) == 1
    app.answer_box("错误")
    assert app.close() == 0


def test_shift_a_and_the_menu_entry_show_the_about_box(launch, screenshot):
    app = launch()
    app.wait_for_window()
    app.key("shift+a")
    box = app.wait_for_box("关于")
    assert box["text"] == ABOUT_TEXT
    assert (box["icon"], box["topmost"], box["ownedByWindow"]) == (True, True, True), box
    assert len(box["buttons"]) == 1
    screenshot("about-box")
    app.answer_box("关于")
    # The same command from the menu: 帮助 is the third menu, 关于 its second entry.
    app.key("F10", "Right", "Right", "Down", "Down", "Return")
    box = app.wait_for_box("关于")
    assert box["text"] == ABOUT_TEXT
    app.answer_box("关于")
    assert app.close() == 0


def test_reading_keys_zoom_print_and_close(launch):
    app = launch()
    app.wait_for_window()

    def zoom_factors():
        return [e["value"] for e in app.log.of("zoomFactor")]

    for keys, count in [("ctrl+plus", 1), ("ctrl+equal", 2), ("ctrl+minus", 3), ("ctrl+0", 4),
                        ("ctrl+KP_Add", 5)]:
        app.key(keys)
        assert wait_until(lambda: len(zoom_factors()) >= count, 5), (keys, zoom_factors())
    factors = zoom_factors()
    assert factors[0] > 1 and factors[1] > factors[0] and factors[2] == factors[0]
    assert factors[3] == 1 and factors[4] == factors[0]
    app.key("ctrl+p")
    # The stand-in has no print dialog of its own: the page's print shows it.
    assert wait_until(lambda: "window.print()" in app.scripts(), 5), app.scripts()
    app.key("ctrl+w")
    assert app.program.wait(20) == 0


def test_the_browser_keys_go_through_the_pages_history(launch):
    app = launch()
    app.wait_for_window()
    for which, step in [("back", -1), ("forward", 1)]:
        assert json.loads(app.desktop.output_of(PROBE, "app-command", which))["handled"]
        assert wait_until(lambda: any(
            s == NOTIFY + f'"goThroughHistory",[{step}])' for s in app.scripts()), 5), \
            app.scripts()
    assert app.close() == 0
