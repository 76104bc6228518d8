"""Faults around the app: its web process killed, its document's folder
removed, signals while it reads or shows a dialog, a cache it cannot write."""
import os
import signal
import subprocess
import time

from harness import child_processes, find_window, wait_until
from test_menu import a11y_app, labels, press_ok, wait_dialog, wait_no_dialog


def app_pid(app) -> int:
    return int(wait_until(lambda: subprocess.run(
        ["pgrep", "-P", str(app.driver_process.pid)], capture_output=True,
        text=True).stdout.split(), 10, 0.1, "the app's process")[0])


def kill_web_process(pid: int) -> int:
    (web,) = wait_until(lambda: child_processes(pid, "WebKitWebProcess"), 10, 0.1,
                        "the web process")
    os.kill(web, signal.SIGKILL)
    return web


def start_paths(app) -> list[str]:
    """The start-up paths each page load has read, from the console. WebDriver
    ends its session when the web process dies, so the console is what tells
    the page came back."""
    return [line.split("初始文件路径:", 1)[1].strip() for line in app.console()
            if "初始文件路径:" in line]


def test_a_killed_web_process_brings_the_same_document_back_once(launch, tmp_path):
    first = tmp_path / "first.md"
    first.write_text("# First\n\nthe first document")
    opened = tmp_path / "opened.md"
    opened.write_text("# Opened\n\nthe document opened later")
    app = launch(first)
    app.wait_for_text("the first document", timeout=60)
    # The document on screen is the one opened last, not the start-up one.
    assert app.call("ReadMarkdown", str(opened))["ok"]
    pid = app_pid(app)
    a11y = a11y_app(app)

    kill_web_process(pid)
    wait_until(lambda: start_paths(app)[1:] == [str(opened)], 60, 0.2,
               "the page back with the document opened later")

    # Killed again right away: no restart loop, the error box instead; the
    # page comes back without the document.
    kill_web_process(pid)
    box = wait_dialog(a11y, "错误", timeout=60)
    assert any("the page stopped again right after a restart" in label for label in labels(box))
    press_ok(box)
    wait_no_dialog(a11y, "错误")
    wait_until(lambda: start_paths(app)[2:] == [""], 60, 0.2, "the page back without a document")
    assert "ERR | the web process ended (crashed)" in app.output()


def test_the_documents_folder_removed(launch, tmp_path):
    folder = tmp_path / "notes"
    folder.mkdir()
    document = folder / "doc.md"
    document.write_text("# Doc\n\nstill on screen")
    app = launch(document)
    app.wait_for_text("still on screen", timeout=60)
    for entry in folder.iterdir():
        entry.unlink()
    folder.rmdir()
    time.sleep(0.5)
    # The view keeps the document; the app answers; a read says why it fails.
    assert "still on screen" in app.text()
    assert app.call("Greet", "x")["ok"]
    result = app.call("ReadMarkdown", str(document))
    assert result["value"] == f"failed to read file: open {document}: No such file or directory"
    # The folder comes back with the file: opening it works again.
    folder.mkdir()
    document.write_text("# Doc\n\nback again")
    assert app.call("ReadMarkdown", str(document))["ok"]


def test_sigterm_while_a_large_document_is_read(launch_plain, tmp_path):
    big = tmp_path / "big.md"
    line = "A line of a long document.\n"
    with open(big, "w") as out:
        out.write(line * (100 * 1024 * 1024 // len(line)))
    app = launch_plain(big)
    app.window_id()
    app.signal(signal.SIGTERM)
    started = time.monotonic()
    status, _, err = app.finish(timeout=20)
    assert status == 0
    assert "Ctrl+C detected. Shutting down..." in err
    assert time.monotonic() - started < 10


def test_sigterm_while_a_dialog_is_open(launch_plain, display, tmp_path):
    missing = tmp_path / "missing.md"
    app = launch_plain(missing)
    app.window_id()
    # The failed read's error box, a dialog of the app's process.
    find_window(display, "^错误$", 20, pid=app.process.pid)
    app.signal(signal.SIGTERM)
    status, _, err = app.finish(timeout=10)
    assert status == 0
    assert "Ctrl+C detected. Shutting down..." in err


def test_a_cache_that_cannot_be_written(launch, tmp_path):
    # The cache and data folders lie below a plain file: nothing can be
    # created there, as on a full or read-only disk.
    blocker = tmp_path / "not-a-folder"
    blocker.write_text("")
    document = tmp_path / "doc.md"
    document.write_text("# Doc\n\nshown without a cache\n\n$x^2$")
    app = launch(document, env={"XDG_CACHE_HOME": str(blocker / "cache"),
                                "XDG_DATA_HOME": str(blocker / "data")})
    app.wait_for_text("shown without a cache", timeout=60)
    assert app.call("Greet", "x")["ok"]
