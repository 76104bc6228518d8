"""Links and drops that lead to other files, in the real app: Markdown
documents open in place (and the watcher follows them), back and forward by
keys and mouse buttons restore the place, other files go to the desktop's
default application unless they could run, and a dropped document opens."""
import os
import pathlib
import subprocess
import sys
import time

import pytest

import harness
from pointer import click, column_scroll, key, wait_at_column_top, xdotool
from test_menu import a11y_app, labels, press_ok, register_default_app, wait_dialog, \
    wait_no_dialog

FILLER = "\n\n".join(f"Filler paragraph {i}." for i in range(60))


@pytest.fixture
def library(tmp_path):
    """A document whose links lead to the other files of its folder."""
    folder = tmp_path / "library"
    (folder / "sub").mkdir(parents=True)
    guide = folder / "guide.md"
    guide.write_text(
        "# Guide\n\n" + "\n\n".join(f"Intro {i}." for i in range(8)) + "\n\n"
        "[notes](sub/My%20Notes.md#part-two) · [笔记](笔记.md) · [gone](gone.md) · "
        "[picture](picture.png) · [script](tool.sh) · [ftp](ftp://host/x.md)\n\n"
        '<input id="field" value="typing here">\n\n'
        f"{FILLER}\n")
    (folder / "sub" / "My Notes.md").write_text(
        f"# My notes\n\n{FILLER}\n\n## Part two\n\nThe second part.\n\n{FILLER}\n")
    (folder / "笔记.md").write_text("# 笔记\n\nChinese notes.\n")
    (folder / "picture.png").write_bytes(b"\x89PNG\r\n\x1a\n")
    (folder / "tool.sh").write_text("#!/bin/sh\ntouch ran\n")
    return folder


@pytest.fixture
def desktop(tmp_path):
    xdg = tmp_path / "xdg"
    xdg.mkdir()
    records = {"image": xdg / "image.args", "script": xdg / "script.args"}
    register_default_app(xdg, "stand-in-viewer", ["image/png"], records["image"])
    register_default_app(xdg, "stand-in-runner", ["application/x-shellscript"], records["script"])
    return {"XDG_DATA_HOME": str(xdg / "data"), "XDG_CONFIG_HOME": str(xdg / "config")}, records


def showing(app, text):
    return app.wait_for_text(text)


def test_links_open_documents_in_place_and_back_and_forward_restore_the_place(
        launch, library):
    app = launch(library / "guide.md")
    showing(app, "Filler paragraph 59")
    app.script("document.querySelector('.markdown-body').scrollTop = 150")

    click(app, "a[href='sub/My%20Notes.md#part-two']")
    showing(app, "The second part.")
    wait_at_column_top(app, "#part-two")
    assert app.script("return location.href") == "app://morvel.localhost/"

    # The watcher follows the document opened by the link.
    notes = library / "sub" / "My Notes.md"
    notes.write_text(notes.read_text().replace("The second part.", "The second part, saved."))
    showing(app, "The second part, saved.")

    key(app, "alt+Left")
    showing(app, "Intro 7.")
    harness.wait_until(lambda: column_scroll(app) == 150, 10, message="the guide's place")

    key(app, "alt+Right")
    showing(app, "The second part, saved.")
    key(app, "alt+Left")
    showing(app, "Intro 7.")

    # The mouse's forward and back buttons do the same.
    click(app, ".markdown-body", button=9)
    showing(app, "The second part, saved.")
    click(app, ".markdown-body", button=8)
    showing(app, "Intro 7.")

    # Alt+Left while typing in a field belongs to the field.
    click(app, "a[href='%E7%AC%94%E8%AE%B0.md']")
    showing(app, "Chinese notes.")
    key(app, "alt+Left")
    showing(app, "Intro 7.")
    app.script("document.getElementById('field').focus()")
    xdotool(app.display, "key", "alt+Left")
    xdotool(app.display, "key", "alt+Right")
    time.sleep(1)
    assert "Intro 7." in app.text()
    assert app.script("return document.activeElement.id") == "field"


def test_a_missing_target_shows_the_error_box_and_the_document_stays(launch, library):
    app = launch(library / "guide.md")
    a11y = a11y_app(app)
    showing(app, "Filler paragraph 59")
    click(app, "a[href='gone.md']")
    box = wait_dialog(a11y, "错误")
    assert f"文件不存在: {library / 'gone.md'}" in labels(box)
    press_ok(box)
    wait_no_dialog(a11y, "错误")
    assert "Intro 7." in app.text()
    assert app.call("GetCurrentFilePath")["value"] == str(library / "guide.md")


def test_other_files_go_to_their_application_but_nothing_runs(launch, library, desktop):
    env, records = desktop
    app = launch(library / "guide.md", env=env)
    showing(app, "Filler paragraph 59")

    click(app, "a[href='picture.png']")
    assert harness.wait_until(lambda: records["image"].exists(), 10, message="the viewer")
    time.sleep(0.3)
    assert records["image"].read_bytes().split(b"\0")[:-1] == [
        str(library / "picture.png").encode()]

    click(app, "a[href='tool.sh']")
    click(app, "a[href='ftp://host/x.md']")
    harness.wait_until(lambda: "refused to open link ftp://host/x.md" in app.output(), 10,
                       message="the refusal of ftp")
    assert "refused to open link tool.sh" in app.output()
    assert not records["script"].exists()
    assert not (library / "ran").exists()
    assert "Intro 7." in app.text()
    assert app.script("return location.href") == "app://morvel.localhost/"


def drag_and_drop(app, uri: str):
    """Drags `uri` from a helper window and drops it in the middle of the page."""
    source = subprocess.Popen([sys.executable, str(pathlib.Path(__file__).with_name(
        "drag_source.py")), uri], stdout=subprocess.PIPE, text=True,
        env={**os.environ, "DISPLAY": app.display, "GDK_BACKEND": "x11"})
    try:
        assert source.stdout.readline().strip() == "ready"
        source_window = harness.find_window(app.display, "^drag-source$")
        target = app.window_id()
        xdotool(app.display, "mousemove", "--window", source_window, "--sync", "40", "40")
        xdotool(app.display, "mousedown", "1")
        for step in range(1, 6):
            xdotool(app.display, "mousemove", "--sync", str(40 + step * 8), "40")
            time.sleep(0.05)
        xdotool(app.display, "mousemove", "--window", target, "--sync", "600", "300")
        time.sleep(0.3)
        xdotool(app.display, "mousemove", "--window", target, "--sync", "620", "320")
        time.sleep(0.3)
        xdotool(app.display, "mouseup", "1")
        time.sleep(1)
    finally:
        source.terminate()
        source.wait(timeout=10)


def test_a_dropped_document_opens_and_other_drops_are_ignored(launch, library):
    app = launch(library / "guide.md")
    showing(app, "Filler paragraph 59")

    drag_and_drop(app, (library / "picture.png").as_uri())
    assert "Intro 7." in app.text()
    assert app.script("return location.href") == "app://morvel.localhost/"

    drag_and_drop(app, (library / "笔记.md").as_uri())
    showing(app, "Chinese notes.")
    assert app.script("return location.href") == "app://morvel.localhost/"
    assert app.call("GetCurrentFilePath")["value"] == str(library / "笔记.md")
