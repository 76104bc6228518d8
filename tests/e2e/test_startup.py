"""The app opens the file named on its command line, and the shell around it."""
import os
import pathlib
import signal
import subprocess
import time

import pytest

from harness import child_processes, wait_until
from pointer import focus_window, xdotool


@pytest.fixture
def document(tmp_path):
    path = tmp_path / "notes.md"
    path.write_text("# Notes\n\nFirst line of the notes.\n")
    return path


def test_opens_the_file_named_first_in_a_window_of_its_own(launch, document, tmp_path):
    other = tmp_path / "other.md"
    other.write_text("the second argument")
    app = launch(document, other)
    app.wait_for_text("First line of the notes.")
    assert "the second argument" not in app.text()
    assert app.wait_for_console("初始文件路径:") == f"LOG 初始文件路径: {document}"
    assert app.call("GetCurrentFilePath") == {"ok": True, "value": str(document)}
    app.window_id()  # a visible window titled "MorvelMarkdown"
    rect = app.driver.get_window_rect()
    assert (rect["width"], rect["height"]) == (1366, 768)
    # Centred on the 1920 × 1080 screen.
    assert (rect["x"], rect["y"]) == ((1920 - 1366) // 2, (1080 - 768) // 2)
    app.screenshot("opened")


def test_without_an_argument_nothing_is_read(launch):
    app = launch()
    assert app.wait_for_console("初始文件路径:").rstrip() == "LOG 初始文件路径:"
    time.sleep(0.3)
    assert app.text().strip() == ""
    assert app.call("GetCurrentFilePath") == {"ok": True, "value": ""}


def test_a_missing_file_is_reported_and_the_view_stays_empty(launch, tmp_path):
    missing = tmp_path / "missing.md"
    app = launch(missing)
    message = app.wait_for_console("加载文件失败:")
    assert message == (f"ERROR 加载文件失败: failed to read file: open {missing}: "
                       "No such file or directory")
    assert app.text().strip() == ""


def test_relative_paths_and_option_like_names_are_files(launch, tmp_path):
    (tmp_path / "docs").mkdir()
    (tmp_path / "docs" / "rel.md").write_text("relative text")
    (tmp_path / "--help").write_text("not an option")
    app = launch("docs/rel.md", cwd=str(tmp_path))
    app.wait_for_text("relative text")
    assert app.call("GetCurrentFilePath")["value"] == "docs/rel.md"
    app2 = launch("--help", cwd=str(tmp_path))
    app2.wait_for_text("not an option")


def test_the_bridge_as_the_page_sees_it(launch, tmp_path):
    app = launch()
    assert app.script("return navigator.userAgent").endswith(" MorvelMarkdown/1.0.0")
    assert app.call("Greet", "x") == {"ok": True, "value": "Hello x, It's show time!"}
    assert app.call("ReadMarkdown") == {
        "ok": False, "type": "string",
        "value": "error parsing arguments: received 0 arguments to method "
                 "'main.App.ReadMarkdown', expected 1"}
    assert app.call("StopWatcher") == {"ok": True, "value": None}
    assert sorted(app.script("return Object.keys(window.main.App)")) == [
        "GetCurrentFilePath", "GetInitialFilePath", "Greet", "OpenFile", "OpenInNotepad",
        "OpenLink", "ReadMarkdown", "SetInitialFilePath", "StopWatcher"]


def test_bad_documents_are_refused_and_the_app_stays_responsive(launch, tmp_path):
    good = tmp_path / "good.md"
    good.write_text("good text")
    folder = tmp_path / "folder"
    folder.mkdir()
    fifo = tmp_path / "pipe"
    os.mkfifo(fifo)
    app = launch(good)
    app.wait_for_text("good text")
    cases = {
        str(folder): f"failed to read file: read {folder}: Is a directory",
        str(fifo): f"failed to read file: read {fifo}: not a regular file",
        "": "failed to read file: open : No such file or directory",
        f"{good}\u0000x": f"failed to read file: open {good}\\x00x: Invalid argument",
    }
    for path, error in cases.items():
        assert app.call("ReadMarkdown", path) == {"ok": False, "type": "string", "value": error}
    assert app.call("GetCurrentFilePath")["value"] == str(good)
    assert app.call("Greet", "still here")["ok"]


def test_bytes_that_are_not_utf8_arrive_as_replacement_characters(launch, tmp_path):
    binary = tmp_path / "binary.md"
    binary.write_bytes(b"\xef\xbb\xbfcaf\xe9 \xe4\xbd\xa0\xff\x00end")
    app = launch()
    result = app.call("ReadMarkdown", str(binary))
    assert result == {"ok": True, "value": "caf\ufffd \u4f60\ufffd\u0000end"}


def test_a_50_megabyte_document_opens(launch, tmp_path):
    big = tmp_path / "big.md"
    line = "A line of a very long document, with some *emphasis*.\n"
    with open(big, "w") as out:
        out.write(line * (50 * 1024 * 1024 // len(line)))
        out.write("THE END\n")
    app = launch()
    length = app.driver.execute_async_script(
        """const done = arguments[arguments.length - 1];
           main.App.ReadMarkdown(arguments[0]).then((t) => done([t.length, t.slice(-8)]),
                                                    (e) => done(String(e)));""", str(big))
    assert length == [big.stat().st_size, "THE END\n"]


def test_a_foreign_frame_cannot_reach_the_host(launch):
    app = launch()
    app.wait_for_console("初始文件路径:")
    # A frame of another (opaque) origin tries to raise a well-formed call and
    # a forged answer on the top window, and looks for the host's handler.
    # The page's policy would refuse the frame's own inline script, so the
    # probe runs in the frame through WebDriver.
    frame = app.script("""
        const frame = document.createElement('iframe');
        frame.sandbox = 'allow-scripts';
        frame.srcdoc = '<p>foreign</p>';
        document.body.appendChild(frame);
        return frame;""")
    wait_until(lambda: app.script("return arguments[0].contentDocument === null", frame),
               message="the frame's own origin")
    app.driver.switch_to.frame(frame)
    try:
        probe = app.script("""
            const call = '1\\n' + JSON.stringify({name: 'main.App.SetInitialFilePath', args: ['forged']});
            let dispatched = 'no';
            for (const [type, detail] of [['morvel:call', call], ['morvel:answer:1', 'tforged']]) {
              try { parent.dispatchEvent(new CustomEvent(type, {detail})); dispatched = 'yes'; } catch (e) {}
            }
            let reached = 'no';
            try { reached = typeof window.webkit.messageHandlers.morvel; } catch (e) {}
            return dispatched + ' ' + reached;""")
    finally:
        app.driver.switch_to.default_content()
    assert probe == "no no"
    time.sleep(0.3)
    assert app.call("GetInitialFilePath") == {"ok": True, "value": ""}


def test_no_context_menu_and_no_reload_key(launch, tmp_path):
    doc = tmp_path / "keys.md"
    doc.write_text("keys")
    app = launch(doc)
    app.wait_for_text("keys")
    app.script("window.__marker = 'still the same page'")
    display = {**os.environ, "DISPLAY": app.display}
    window = app.window_id()
    def visible_windows():
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=display,
                              capture_output=True, text=True).stdout.split()

    def inner_width():
        return app.script("return window.innerWidth")

    # A context menu would be a window of its own, mapped over the page.
    before = visible_windows()
    subprocess.run(["xdotool", "mousemove", "--window", window, "400", "300", "click", "3"],
                   env=display, check=True)
    time.sleep(0.5)
    assert visible_windows() == before

    # The keys go as a user's do, to the focused window; one that must act
    # shows that they arrive.
    focus_window(app)
    width = inner_width()
    xdotool(app.display, "key", "ctrl+plus")
    wait_until(lambda: inner_width() < width, 5, message="Ctrl+plus zooming in")
    for key in ("F5", "ctrl+r", "F12", "ctrl+shift+i"):
        xdotool(app.display, "key", key)
    # Keys are taken in order: once Ctrl+0 has acted, so had the four before
    # it, and a call through the host follows whatever they started there.
    xdotool(app.display, "key", "ctrl+0")
    wait_until(lambda: inner_width() == width, 5, message="Ctrl+0 after the four keys")
    assert app.call("Greet", "after the keys")["ok"]
    assert visible_windows() == before  # no inspector window
    assert app.script("return window.__marker") == "still the same page"
    assert app.console().count("LOG 初始文件路径: " + str(doc)) == 1


def test_sigterm_and_sigint_end_the_app_with_status_zero(launch_plain, tmp_path):
    for number in (signal.SIGTERM, signal.SIGINT):
        app = launch_plain(tmp_path / "none.md")
        app.window_id()
        app.signal(number)
        status, _out, err = app.finish()
        assert status == 0
        assert err.endswith("\nCtrl+C detected. Shutting down...\n")


def test_without_a_display_start_up_fails_with_status_one(launch_plain, tmp_path):
    app = launch_plain(tmp_path / "none.md", env={"DISPLAY": ":4242"})
    status, _out, err = app.finish()
    assert status == 1
    assert err == "ERR | cannot open the display\n"


def gl_driver_files(pid: int) -> set[str]:
    """The GL driver's files (Mesa's driver, its GLX and EGL parts, LLVM) that PID maps."""
    maps = pathlib.Path(f"/proc/{pid}/maps").read_text().split("\n")
    paths = {line.split()[-1] for line in maps if "/" in line}
    return {p for p in paths if "/dri/" in p or "_mesa.so" in p or "/libLLVM" in p}


def environment_of(pid: int) -> dict[str, str]:
    entries = pathlib.Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
    return dict(e.decode(errors="replace").split("=", 1) for e in entries if b"=" in e)


# The shell draws without GL, so it leaves the GL driver unloaded; the web
# process, which draws through EGL, gets the user's environment as it is.
@pytest.mark.parametrize("users", [{}, {"GDK_GL": "always"}], ids=["unset", "user's GDK_GL"])
def test_the_shell_loads_no_gl_driver_and_passes_the_environment_on(launch_plain, document,
                                                                    users):
    app = launch_plain(document, env=users)
    app.window_id()
    pid = app.process.pid
    (web,) = wait_until(lambda: child_processes(pid, "WebKitWebProcess"), 15, 0.1,
                        "the web process")
    # Past the start, once the web process has drawn the document.
    time.sleep(1)
    if not users:
        assert gl_driver_files(pid) == set()
    web_environment = environment_of(web)
    assert "__EGL_VENDOR_LIBRARY_DIRS" not in web_environment
    assert web_environment.get("GDK_GL") == users.get("GDK_GL")
