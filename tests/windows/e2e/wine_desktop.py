"""A Wine prefix on an X display of its own, for driving Windows programs.

The display is an Xvfb started here on a free number; the prefix is made on
first use and kept. Programs started here write their standard outputs to
files, never pipes: the prefix's services that a program starts inherit
pipes and would hold them open.
"""

import json
import os
import shutil
import subprocess
import tempfile
import time

WINE = shutil.which("wine64") or "/usr/lib/wine/wine64"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver"

# CJK text in the system's dialogs, for each of the fonts they are drawn in.
CJK_FONT_LINK = "NotoSansCJK-Regular.ttc,Noto Sans CJK SC"
LINKED_FONTS = ["Tahoma", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif"]
FONT_LINK_KEY = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink"
ROOTS = {"HKLM": "HKEY_LOCAL_MACHINE", "HKCU": "HKEY_CURRENT_USER"}
# Large enough for the window at 144 DPI (2049 x 1152): the system bounds a
# window to the screen it may grow to.
SCREEN = "2560x1440x24"


def wait_until(condition, seconds=15.0, step=0.05):
    """The condition's first true value, or None when the time ran out."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(step)


def start_xvfb():
    """An X server on the first free display: its process and its name."""
    for number in range(120, 220):
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        process = subprocess.Popen(
            ["Xvfb", f":{number}", "-screen", "0", SCREEN, "-nolisten", "tcp"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = f"/tmp/.X11-unix/X{number}"
        if wait_until(lambda: process.poll() is not None or os.path.exists(socket), 10):
            if process.poll() is None:
                return process, f":{number}"
        process.kill()
        process.wait()
    raise RuntimeError("no free X display")


class Program:
    """A program started under Wine, with its outputs in files."""

    def __init__(self, process, stdout_path, stderr_path):
        self.process = process
        self.stdout_path = stdout_path
        self.stderr_path = stderr_path

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stdout(self):
        with open(self.stdout_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait(self, seconds=20):
        return self.process.wait(timeout=seconds)

    def running(self):
        return self.process.poll() is None

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()


class Desktop:
    def __init__(self, prefix, workdir):
        self.prefix = prefix
        self.workdir = workdir
        self.xvfb = None
        self.display = None
        self.programs = []

    # The display and the prefix.

    def start(self):
        self._start_xvfb()
        self.env = dict(
            os.environ,
            DISPLAY=self.display,
            WINEPREFIX=self.prefix,
            WINEDEBUG="-all",
            WINEDLLOVERRIDES="mscoree,mshtml=",
        )
        self.env.pop("WAYLAND_DISPLAY", None)
        if not os.path.isfile(os.path.join(self.prefix, "system.reg")):
            self._make_prefix()
        # One server for all the steps of a case.
        self._quiet([WINESERVER, "-p"], check=False)  # 2: one runs already
        return self

    def stop(self):
        for program in self.programs:
            program.kill()
        self._quiet([WINESERVER, "-k"], check=False)
        # Until it has gone: the next case's server must not meet it.
        self._quiet([WINESERVER, "-w"], check=False)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    def _start_xvfb(self):
        self.xvfb, self.display = start_xvfb()

    def _make_prefix(self):
        os.makedirs(self.prefix, exist_ok=True)
        env = dict(self.env)
        env.pop("DISPLAY")  # no windows while the prefix is made
        subprocess.run([WINE, "wineboot", "-i"], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        subprocess.run([WINESERVER, "-w"], env=env, check=True)
        for font in LINKED_FONTS:
            self.wine("reg", "add", FONT_LINK_KEY, "/v", font, "/t", "REG_MULTI_SZ",
                      "/d", CJK_FONT_LINK, "/f")

    def _quiet(self, command, check=True):
        return subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=check)

    # Wine.

    def wine(self, *arguments, check=True):
        return self._quiet([WINE, *arguments], check=check)

    def set_dword(self, key, name, value):
        self.wine("reg", "add", key, "/v", name, "/t", "REG_DWORD", "/d", str(value), "/f")

    def delete_value(self, key, name):
        self.wine("reg", "delete", key, "/v", name, "/f", check=False)

    def set_values(self, values):
        """{key: {name: value}} in one go: an int is a DWORD, a str a string,
        None removes the value."""
        lines = ["Windows Registry Editor Version 5.00", ""]
        for key, named in values.items():
            root, rest = key.split("\\", 1)
            lines.append(f"[{ROOTS.get(root, root)}\\{rest}]")
            for name, value in named.items():
                if value is None:
                    data = "-"
                elif isinstance(value, int):
                    data = f"dword:{value:08x}"
                else:
                    data = '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
                lines.append(f'"{name}"={data}')
            lines.append("")
        handle, path = tempfile.mkstemp(dir=self.workdir, suffix=".reg")
        with os.fdopen(handle, "w", encoding="utf-16") as f:
            f.write("\r\n".join(lines))
        self.wine("reg", "import", "Z:" + path.replace("/", "\\"))

    def start_program(self, path, *arguments, env=None, cwd=None):
        handle, stdout_path = tempfile.mkstemp(dir=self.workdir, suffix=".stdout")
        os.close(handle)
        handle, stderr_path = tempfile.mkstemp(dir=self.workdir, suffix=".stderr")
        os.close(handle)
        with open(stdout_path, "wb") as out, open(stderr_path, "wb") as err:
            process = subprocess.Popen([WINE, path, *arguments], env=dict(self.env, **(env or {})),
                                       cwd=cwd, stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        program = Program(process, stdout_path, stderr_path)
        self.programs.append(program)
        return program

    def output_of(self, path, *arguments):
        """A console program's standard output, run to its end. Wine fails
        to start one now and then while the prefix is busy: tried again."""
        for _ in range(3):
            done = subprocess.run([WINE, path, *arguments], env=self.env,
                                  stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
            if done.returncode == 0:
                return done.stdout
            time.sleep(0.2)
        raise RuntimeError(f"{path} {arguments} ended with {done.returncode}: "
                           f"{done.stderr.decode(errors='replace')}")

    # X.

    def xdotool(self, *arguments, check=True):
        return subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True,
                              text=True, check=check)

    def x_windows(self, name, visible=True):
        """The X windows whose name is `name`, exactly."""
        options = ["--onlyvisible"] if visible else []
        found = self.xdotool("search", *options, "--name", f"^{name}$", check=False)
        return found.stdout.split()

    def key(self, window, *keys):
        self.xdotool("key", "--window", window, *keys)

    def screenshot(self, folder, name):
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        return path


class Log:
    """The stand-in's log: one JSON object a line."""

    def __init__(self, path):
        self.path = path

    def events(self):
        if not os.path.exists(self.path):
            return []
        with open(self.path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        events = []
        for line in lines:
            try:
                events.append(json.loads(line))
            except json.JSONDecodeError:
                pass  # a line being written
        return events

    def of(self, kind):
        return [e for e in self.events() if e.get("event") == kind]

    def wait_for(self, kind, predicate=lambda e: True, seconds=15):
        return wait_until(lambda: next((e for e in self.of(kind) if predicate(e)), None), seconds)
