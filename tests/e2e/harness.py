"""Starts the real executable under Xvfb and drives it through WebKitWebDriver.

Every app gets temporary XDG folders and an in-memory GSettings backend, so
tests never touch the user's data and never see each other's.
"""
from __future__ import annotations

import contextlib
import json
import os
import pathlib
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
from typing import Callable

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.webkitgtk.options import Options

REPO = pathlib.Path(__file__).resolve().parents[2]
BINARY = pathlib.Path(os.environ.get("MORVEL_BINARY", REPO / "build" / "morvel-markdown"))
ARTIFACTS = pathlib.Path(os.environ.get("MORVEL_E2E_ARTIFACTS", REPO / "tests" / "e2e" / "artifacts"))


def wait_until(condition: Callable[[], object], timeout: float = 10.0, interval: float = 0.05,
               message: str = "condition"):
    """Polls `condition` until it returns something truthy; returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout}s waiting for {message}")
        time.sleep(interval)


def child_processes(pid: int, name: str) -> list[int]:
    """The pids of PID's children whose command line holds NAME."""
    found = subprocess.run(["pgrep", "-P", str(pid), "-f", name], capture_output=True, text=True)
    return [int(p) for p in found.stdout.split()]


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Display:
    """An Xvfb server of our own; the display number is chosen by Xvfb."""

    def __init__(self, width: int = 1920, height: int = 1080):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


def app_environment(display: str, home: pathlib.Path, extra: dict | None = None) -> dict:
    env = dict(os.environ)
    env.update({
        "DISPLAY": display,
        "HOME": str(home),
        "XDG_DATA_HOME": str(home / "data"),
        "XDG_CACHE_HOME": str(home / "cache"),
        "XDG_CONFIG_HOME": str(home / "config"),
        "XDG_RUNTIME_DIR": str(home / "runtime"),
        "GSETTINGS_BACKEND": "memory",
        "GDK_BACKEND": "x11",
        "LANG": "C.UTF-8",
    })
    env.pop("WAYLAND_DISPLAY", None)
    # Menus and dialogs are driven through accessibility (AT-SPI, reached over
    # the session bus that dbus-run-session provides): nothing may switch it off.
    for switch in ("NO_AT_BRIDGE", "GTK_A11Y"):
        env.pop(switch, None)
    (home / "runtime").mkdir(parents=True, exist_ok=True)
    os.chmod(home / "runtime", 0o700)
    if extra:
        env.update(extra)
    return env


class App:
    """One running app under WebDriver control."""

    def __init__(self, display: str, home: pathlib.Path, args: list[str], cwd: str | None = None,
                 env: dict | None = None, artifacts: pathlib.Path | None = None):
        self.home = home
        self.display = display
        self.artifacts = artifacts
        self.log_path = home / "app-output.log"
        self._log = open(self.log_path, "wb")
        port = free_port()
        self.driver_process = subprocess.Popen(
            ["WebKitWebDriver", f"--port={port}"], cwd=cwd, stdout=self._log,
            stderr=subprocess.STDOUT, env=app_environment(display, home, env))
        options = Options()
        options.binary_location = str(BINARY)
        for arg in args:
            options.add_argument(arg)
        options.set_capability("browserName", "MorvelMarkdown")
        url = f"http://127.0.0.1:{port}"
        wait_until(lambda: _port_open(port), 10, message="WebKitWebDriver")
        self.driver = webdriver.Remote(command_executor=url, options=options)
        self.driver.set_script_timeout(60)
        # The session opens with the page document; tests start once the
        # page script has mounted the columns.
        wait_until(lambda: self.script("return !!document.querySelector('.markdown-body')"), 30,
                   message="the page's columns")

    # --- the page -----------------------------------------------------------
    def script(self, source: str, *args):
        return self.driver.execute_script(source, *args)

    def reload_page(self, timeout: float = 30.0) -> None:
        """Loads the page again and returns once the new page runs: a script
        sent while the old one unloads fails, and is only tried again."""
        before = self.script("return performance.timeOrigin")
        self.script("location.reload()")

        def reloaded():
            try:
                return self.script(
                    "return performance.timeOrigin !== arguments[0] && !!(window.main && window.main.App)",
                    before)
            except WebDriverException:  # the old page is unloading
                return False
        wait_until(reloaded, timeout, message="the reloaded page")

    def call(self, operation: str, *args) -> dict:
        """Calls main.App.<operation> from the page: {"ok": bool, "value": ...}."""
        return self.driver.execute_async_script(
            """const [name, args, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
               window.main.App[name](...args).then(
                 (value) => done({ok: true, value}),
                 (reason) => done({ok: false, value: reason, type: typeof reason}));""",
            operation, list(args))

    def text(self) -> str:
        return self.script("return document.querySelector('#app').innerText")

    def wait_for_text(self, expected: str, timeout: float = 10.0) -> str:
        return wait_until(lambda: expected in self.text() and self.text(), timeout,
                          message=f"page text containing {expected!r}")

    def wait_for_document(self, timeout: float = 30.0) -> None:
        """Until the column holds the whole of the document last read: its
        first screen comes first, the rest in later tasks."""
        wait_until(lambda: self.script("""
            const [read] = performance.getEntriesByName('morvel:document-read').slice(-1);
            const [shown] = performance.getEntriesByName('morvel:document-shown').slice(-1);
            return !!read && !!shown && shown.startTime >= read.startTime;"""), timeout,
                   interval=0.05, message="the whole document in the column")

    # --- the process's output -----------------------------------------------
    def output(self) -> str:
        self._log.flush()
        return self.log_path.read_text(errors="replace")

    def console(self) -> list[str]:
        """The page's console messages as 'LEVEL label value' strings."""
        lines = []
        for line in self.output().splitlines():
            marker = line.find(": CONSOLE ")
            if marker >= 0:
                lines.append(line[marker + len(": CONSOLE "):])
        return lines

    def page_requests(self) -> list[str]:
        """The paths the page server was asked for, in order of arrival."""
        prefix = "page server: "
        return [line[len(prefix):].split(" ", 1)[1] for line in self.output().splitlines()
                if line.startswith(prefix)]

    def wait_for_console(self, fragment: str, timeout: float = 10.0) -> str:
        return wait_until(lambda: next((l for l in self.console() if fragment in l), None),
                          timeout, message=f"console message {fragment!r}")

    def screenshot(self, name: str) -> pathlib.Path | None:
        if self.artifacts is None:
            return None
        self.artifacts.mkdir(parents=True, exist_ok=True)
        path = self.artifacts / f"{name}.png"
        # Taken from the X screen: the window as the user sees it, GTK parts
        # included. WebDriver's own screenshot waits for a composited frame,
        # which a view that draws without compositing never produces.
        subprocess.run(["import", "-display", self.display, "-window", self.window_id(),
                        str(path)], check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def window_pixels(self) -> tuple[int, int, bytes]:
        """The main window's pixels on the X screen, as the screenshot
        takes them: width, height and 8-bit RGB rows."""
        ppm = subprocess.run(["import", "-display", self.display, "-window", self.window_id(),
                              "-depth", "8", "ppm:-"], check=True, capture_output=True,
                             timeout=30).stdout
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        return int(header[1]), int(header[2]), ppm[header.end():]

    def window_id(self, timeout: float = 10.0) -> str:
        """The X window id of the main window, found by its title."""
        return find_window(self.display, "^MorvelMarkdown$", timeout)

    def close(self):
        # The app, started by WebKitWebDriver. A session that ended with its
        # web process cannot quit it, and a window left open would cover the
        # windows of later tests.
        started = subprocess.run(["pgrep", "-P", str(self.driver_process.pid)],
                                 capture_output=True, text=True).stdout.split()
        try:
            self.driver.quit()
        except Exception:  # the app may already have gone
            pass
        self.driver_process.terminate()
        try:
            self.driver_process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.driver_process.kill()
        for pid in map(int, started):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self._log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


def find_window(display: str, title_pattern: str, timeout: float = 10.0,
                pid: int | None = None) -> str:
    """Waits for a visible window whose title matches; returns its id."""
    def find():
        command = ["xdotool", "search", "--onlyvisible"]
        if pid is not None:
            # --all: without it xdotool takes any window that matches the
            # name OR the pid, such as a closing app's window.
            command += ["--all", "--pid", str(pid)]
        found = subprocess.run(command + ["--name", title_pattern], capture_output=True,
                               text=True, env={**os.environ, "DISPLAY": display})
        return found.stdout.split()[0] if found.stdout.split() else None
    return wait_until(find, timeout, interval=0.1, message=f"a window titled {title_pattern}")


def _port_open(port: int) -> bool:
    with socket.socket() as s:
        return s.connect_ex(("127.0.0.1", port)) == 0


class PlainApp:
    """The executable started directly, without WebDriver: for signals, exit
    statuses and what it writes."""

    def __init__(self, display: str, home: pathlib.Path, args: list[str], cwd: str | None = None,
                 env: dict | None = None):
        self.process = subprocess.Popen([str(BINARY), *args], cwd=cwd, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE,
                                        env=app_environment(display, home, env))
        self.display = display

    def window_id(self, timeout: float = 15.0) -> str:
        """Waits until the main window is mapped; returns its X window id."""
        return find_window(self.display, "^MorvelMarkdown$", timeout, pid=self.process.pid)

    def signal(self, number: int):
        self.process.send_signal(number)

    def finish(self, timeout: float = 15.0) -> tuple[int, str, str]:
        out, err = self.process.communicate(timeout=timeout)
        return self.process.returncode, out.decode(errors="replace"), err.decode(errors="replace")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.communicate()


def bench_display(bench: str, width: int = 1920, height: int = 1080) -> Display:
    """A display for a benchmark, or the benchmark's exit saying why it cannot run."""
    reason = have_tools()
    if reason:
        sys.exit(f"{bench}: cannot run: {reason}")
    return Display(width, height)


@contextlib.contextmanager
def bench_app(bench: str, document: str | None = None, script_timeout: float | None = None):
    """The app in a display of the window's size for a benchmark, with a home
    of its own. With DOCUMENT, it opens notes.md holding that text in a
    temporary folder and waits for the text; without, it waits for the page.
    Yields the app and the document's path (None without one)."""
    with bench_display(bench, 1366, 768) as display, tempfile.TemporaryDirectory() as work:
        home = pathlib.Path(work) / "home"
        home.mkdir()
        path = None
        if document is not None:
            path = pathlib.Path(work) / "notes.md"
            path.write_text(document)
        with App(display.name, home, [str(path)] if path else []) as app:
            if path:
                app.wait_for_text(document.strip(), 15)
            else:
                wait_until(lambda: app.script("return !!document.querySelector('.markdown-body')"),
                           15, message="the page")
            if script_timeout:
                app.driver.set_script_timeout(script_timeout)
            yield app, path


def have_tools() -> str | None:
    """Why end-to-end tests cannot run here, or None."""
    for tool in ("Xvfb", "WebKitWebDriver", "xdotool"):
        if shutil.which(tool) is None:
            return f"{tool} is not installed"
    if not BINARY.exists():
        return f"{BINARY} is not built"
    return None
