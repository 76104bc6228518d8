"""The shell's parts that a document reaches under Wine: the command-line
argument as the page gets it, notepad started on the document, the
watcher's events reaching the page, and keys the web view reports."""

import json
import os
import subprocess

from wine_desktop import WINE, wait_until

NOTIFY = "window.__morvelEvents&&window.__morvelEvents.notify("
RECENT_DOCUMENTS = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\RecentDocs"


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def call(name, *args, id):
    return {"call": {"name": f"main.App.{name}", "args": list(args)}, "id": id}


def events(app, name):
    """The payloads of the host events `name` the page was sent."""
    prefix = NOTIFY + json.dumps(name) + ","
    return [json.loads(s[len(prefix):-1]) for s in app.scripts() if s.startswith(prefix)]


def answer(app, id):
    found = app.log.wait_for("answer", lambda e: e["id"] == id)
    assert found, f"no answer {id}: {app.log.of('failure')} {app.stderr()}"
    return found["answer"]


def test_the_first_argument_is_the_initial_document_as_given(launch):
    app = launch("笔记 1.md", "--help", play=[call("GetInitialFilePath", id="initial")])
    app.wait_for_window()
    assert answer(app, "initial") == "t笔记 1.md"
    assert app.close() == 0


def test_notepad_opens_the_document_and_a_deleted_one_is_reported(launch, tmp_path):
    document = tmp_path / "my notes" / "笔记 1.md"
    document.parent.mkdir()
    document.write_text("# 标题\n", encoding="utf-8")
    path = windows_path(str(document))
    app = launch(play=[call("ReadMarkdown", path, id="read")])
    app.wait_for_window()
    assert answer(app, "read") == "t# 标题\n"

    os.remove(document)
    app.key("ctrl+e")
    box = app.wait_for_box("错误")
    assert box["text"] == "文件不存在: " + path
    app.answer_box("错误")

    # Back again: notepad gets the whole path, blank and all, as its argument.
    document.write_text("# 标题\n", encoding="utf-8")
    app.key("ctrl+e")
    # Notepad's window is titled "Untitled" until it has read the file.
    def notepads():
        return [w for w in app.probe("windows")["windows"] if w["class"] == "Notepad"]

    wait_until(lambda: any(w["title"].startswith("笔记 1.md") for w in notepads()), 15)
    assert any(w["title"].startswith("笔记 1.md") for w in notepads()), notepads()
    assert not app.boxes()
    # Notepad has the keyboard now.
    assert app.close(keys=False) == 0


def test_a_change_of_the_document_reaches_the_page(launch, tmp_path):
    document = tmp_path / "变化.md"
    document.write_text("one\n", encoding="utf-8")
    path = windows_path(str(document))
    app = launch(play=[call("ReadMarkdown", path, id="read")])
    app.wait_for_window()
    assert answer(app, "read") == "tone\n"
    assert not events(app, "fileChanged")
    with open(document, "a", encoding="utf-8") as f:
        f.write("two\n")
    assert wait_until(lambda: events(app, "fileChanged"), 10), app.scripts()
    assert events(app, "fileChanged")[0] == [path]
    assert app.close() == 0


def test_a_key_the_web_view_reports_is_matched_once_with_the_modifiers_held(launch):
    o = ord("O")
    app = launch(play=[
        {"key": o},  # no Ctrl held: no shortcut
        {"mark": "bare"},
        {"pause": 1500},
        {"key": o},
        {"key": o, "wasKeyDown": True, "repeatCount": 2},
        {"key": o, "kind": "keyUp"},
        {"mark": "held"},
    ])
    app.wait_for_window()
    assert app.log.wait_for("mark", lambda e: e["text"] == "bare")
    window = app.x_window()
    app.desktop.xdotool("keydown", "--window", window, "ctrl")
    assert app.log.wait_for("mark", lambda e: e["text"] == "held", seconds=10)
    app.desktop.xdotool("keyup", "--window", window, "ctrl")
    assert wait_until(lambda: events(app, "openFile"), 5), app.scripts()
    # Time for a second one, which must not come.
    assert not wait_until(lambda: len(events(app, "openFile")) > 1, 1.5)
    assert events(app, "openFile") == [[]]
    assert app.close() == 0


def test_the_open_dialog_answers_the_chosen_path_or_nothing_when_cancelled(launch, tmp_path,
                                                                         screenshot):
    # Typed into the dialog by xdotool, which types ASCII only reliably.
    document = tmp_path / "chosen note.md"
    document.write_text("x\n", encoding="utf-8")
    app = launch(play=[call("OpenFile", id="cancelled"), call("OpenFile", id="chosen")])
    app.wait_for_window()
    box = app.wait_for_box("选择 Markdown 文件")
    assert box["ownedByWindow"]
    filters = [c for c in box["choices"] if "所有文件 (*.*)" in c["items"]]
    assert filters and filters[0]["items"] == ["Markdown 文件 (*.md, *.markdown)", "所有文件 (*.*)"]
    assert filters[0]["selected"] == 0
    screenshot("open-dialog")
    app.answer_box("选择 Markdown 文件", key="Escape")
    assert answer(app, "cancelled") == "t"

    app.wait_for_box("选择 Markdown 文件")
    # Through the keyboard itself: keys sent to a window lose their Shift.
    app.desktop.xdotool("type", windows_path(str(document)))
    app.answer_box("选择 Markdown 文件")
    assert answer(app, "chosen") == "t" + windows_path(str(document))
    assert app.close() == 0


def test_a_document_read_joins_the_recent_documents(launch, tmp_path, desktop):
    # Wine keeps the list in ANSI: a name of ASCII letters survives it.
    document = tmp_path / "recent note.md"
    document.write_text("x\n", encoding="utf-8")
    desktop.wine("reg", "delete", RECENT_DOCUMENTS, "/f", check=False)  # an earlier run's

    def listed():
        query = subprocess.run([WINE, "reg", "query", RECENT_DOCUMENTS], env=desktop.env,
                               capture_output=True, timeout=30).stdout
        return "recent note.md".encode().hex().upper() in query.decode(errors="replace").upper()

    assert not listed()
    app = launch(play=[call("ReadMarkdown", windows_path(str(document)), id="read")])
    app.wait_for_window()
    assert answer(app, "read") == "tx\n"
    assert wait_until(listed, 10)
    assert app.close() == 0
