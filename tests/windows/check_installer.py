#!/usr/bin/env python3
"""A silent install and uninstall under Wine, checked by what they leave.

Usage: check_installer.py SETUP EXE WORKDIR [--loader DLL]

Installs SETUP with /S into a Wine prefix of its own below WORKDIR, checks
the installed files, the Start-menu entry and the registry keys, starts the
program the Start-menu entry names on a display of its own, where Microsoft's
loader finds no WebView2 runtime (none runs under Wine): the box "Missing
Requirements", answered Cancel, ends it with status 0 and the entry's error
line. Then it runs the uninstaller with /S and checks that all of it is
gone. NSIS exits 0 even when its stub cannot run, so only the results count.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e"))
from wine_desktop import start_xvfb  # noqa: E402

WINE = shutil.which("wine64") or "/usr/lib/wine/wine64"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver"

PRODUCT = "MorvelMarkdown"
INSTALL_DIR = "C:\\Program Files\\MorvelMarkdown"
EXE = INSTALL_DIR + "\\MorvelMarkdown.exe"
OPEN_COMMAND = f'"{EXE}" "%1"'
UNINSTALL_KEY = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\MorvelMarkdown"
CLASSES = "HKEY_LOCAL_MACHINE\\Software\\Classes"
PROG_ID = "MorvelMarkdown.Markdown"
APP_KEY = CLASSES + "\\Applications\\MorvelMarkdown.exe"

# Key → the values it must hold after the install ("" is the default value).
EXPECTED_KEYS = {
    UNINSTALL_KEY: {
        "DisplayName": "MorvelMarkdown",
        "DisplayVersion": "1.0.0",
        "Publisher": "Quendry",
        "Comments": "轻量级Markdown阅读器",
        "DisplayIcon": EXE + ",0",
        "InstallLocation": INSTALL_DIR,
        "UninstallString": f'"{INSTALL_DIR}\\uninstall.exe"',
        "QuietUninstallString": f'"{INSTALL_DIR}\\uninstall.exe" /S',
        "NoModify": "dword:00000001",
        "NoRepair": "dword:00000001",
    },
    CLASSES + "\\.md\\OpenWithProgids": {PROG_ID: ""},
    CLASSES + "\\.markdown\\OpenWithProgids": {PROG_ID: ""},
    CLASSES + "\\" + PROG_ID + "\\shell\\open\\command": {"": OPEN_COMMAND},
    CLASSES + "\\" + PROG_ID + "\\DefaultIcon": {"": EXE + ",0"},
    APP_KEY + "\\shell\\open\\command": {"": OPEN_COMMAND},
    APP_KEY + "\\SupportedTypes": {".md": "", ".markdown": ""},
}
# Keys that the uninstall removes whole.
REMOVED_KEYS = [
    UNINSTALL_KEY,
    CLASSES + "\\.md",
    CLASSES + "\\.markdown",
    CLASSES + "\\" + PROG_ID,
    APP_KEY,
]


class Prefix:
    def __init__(self, folder):
        self.folder = folder
        self.env = dict(
            os.environ,
            WINEPREFIX=folder,
            WINEDEBUG="-all",
            WINEDLLOVERRIDES="mscoree,mshtml=",
        )
        # Nothing here needs a window; without a display Wine draws none.
        self.env.pop("DISPLAY", None)
        self.env.pop("WAYLAND_DISPLAY", None)

    def run(self, *command, check=True):
        # Not through pipes: the prefix's services that a command starts
        # inherit them and would hold them open.
        return subprocess.run(
            [WINE, *command],
            env=self.env,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            check=check,
        )

    def __enter__(self):
        # One server for all the steps: each Wine process started without
        # one waits seconds for a new one to start the prefix's services.
        fresh = not os.path.isfile(os.path.join(self.folder, "system.reg"))
        os.makedirs(self.folder, exist_ok=True)
        subprocess.run([WINESERVER, "-p"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        if fresh:
            self.run("wineboot", "-i")
        return self

    def restart_server(self, env):
        """Ends the prefix's server and its services and starts one with `env`."""
        for option in ("-k", "-w"):
            subprocess.run([WINESERVER, option], env=self.env, check=False)
        subprocess.run([WINESERVER, "-p"], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)

    def __exit__(self, *_):
        subprocess.run([WINESERVER, "-k"], env=self.env, check=False)

    def unix(self, windows_path):
        assert windows_path.startswith("C:\\")
        return os.path.join(
            self.folder, "drive_c", *windows_path[3:].split("\\")
        )

    def holds_traces(self):
        """Whether an earlier run left anything of the product behind."""
        registry = os.path.join(self.folder, "system.reg")
        if not os.path.isfile(registry) or os.path.exists(self.unix(INSTALL_DIR)):
            return os.path.exists(self.folder)
        with open(registry, encoding="utf-8", errors="replace") as f:
            return PRODUCT in f.read()

    def key(self, name):
        """The key's values and its subkeys' as {key: {value: text}}, or None."""
        out = os.path.join(self.folder, "export.reg")
        if os.path.exists(out):
            os.remove(out)
        result = self.run("reg", "export", name, "Z:" + out.replace("/", "\\"), "/y",
                          check=False)
        if result.returncode != 0 or not os.path.exists(out):
            return None
        with open(out, encoding="utf-16") as f:
            return parse_reg(f.read())


def parse_reg(text):
    keys, current = {}, None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = keys.setdefault(line[1:-1], {})
        elif current is not None and "=" in line:
            match = re.match(r'^(@|"((?:[^"\\]|\\.)*)")=(.*)$', line)
            if not match:
                continue
            name = "" if match.group(1) == "@" else unescape(match.group(2))
            value = match.group(3)
            if value.startswith('"'):
                value = unescape(value[1:-1])
            current[name] = value
    return keys


def unescape(text):
    return re.sub(r"\\(.)", r"\1", text)


def pe_machine(path):
    with open(path, "rb") as f:
        data = f.read(4096)
    (offset,) = struct.unpack_from("<I", data, 0x3C)
    assert data[offset : offset + 4] == b"PE\0\0", f"{path} is no PE file"
    return struct.unpack_from("<H", data, offset + 4)[0]


def link_target(link):
    """The program a shell link starts: the first path to an .exe it holds."""
    found = re.search(rb"[A-Za-z]:\\[^\0]*?\.exe", link)
    return found.group().decode("latin-1") if found else None


def run_without_runtime(prefix, program):
    """Starts `program` on an X display of its own, answers the runtime box
    with Cancel; failures as texts."""
    failures = []
    xvfb, display = start_xvfb()
    env = dict(prefix.env, DISPLAY=display)
    # The prefix's services started without a display would keep every
    # window off it: a server of its own for this step.
    prefix.restart_server(env)
    try:
        with tempfile.TemporaryFile() as err:
            process = subprocess.Popen([WINE, program], env=env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=err)
            def box():
                found = subprocess.run(
                    ["xdotool", "search", "--onlyvisible", "--name", "^Missing Requirements$"],
                    env=env, capture_output=True, text=True)
                return found.stdout.split()
            shown = box() if wait_until(box, 30) else []
            if not shown:
                failures.append("no box \"Missing Requirements\" without a runtime")
                process.kill()
            else:
                subprocess.run(["xdotool", "key", "--window", shown[0], "Escape"], env=env,
                               check=True)
            try:
                status = process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                status = "none: still running"
            err.seek(0)
            lines = err.read().decode("utf-8", "replace").splitlines()
        if status != 0:
            failures.append(f"the program ended with status {status} after Cancel, not 0")
        if "Error: WebView2 runtime not installed" not in lines:
            failures.append(f"no line \"Error: WebView2 runtime not installed\": {lines}")
    finally:
        prefix.restart_server(prefix.env)
        xvfb.terminate()
        xvfb.wait()
    return failures


def wait_until(condition, seconds=30):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def check(setup, exe, workdir, loader):
    failures = []

    def expect(condition, message):
        if not condition:
            failures.append(message)

    expect(pe_machine(setup) == 0x8664, "the installer is not 64-bit")

    # A prefix costs seconds to make and hundreds of megabytes: kept for the
    # next run, which finds it as the uninstall left it, or makes it anew.
    prefix = Prefix(os.path.join(workdir, "installer-prefix"))
    if prefix.holds_traces():
        shutil.rmtree(prefix.folder, ignore_errors=True)
    with prefix:
        return check_in(prefix, setup, exe, loader, failures, expect)


def check_in(prefix, setup, exe, loader, failures, expect):
    for name in REMOVED_KEYS:
        expect(prefix.key(name) is None, f"{name} there before the install")
    prefix.run(setup, "/S", check=False)  # its status says nothing

    installed = {
        EXE: exe,
        INSTALL_DIR + "\\WebView2Loader.dll": loader,
        INSTALL_DIR + "\\uninstall.exe": None,
    }
    for windows_path, source in installed.items():
        path = prefix.unix(windows_path)
        if windows_path.endswith("WebView2Loader.dll") and not loader:
            expect(not os.path.exists(path), f"{windows_path} installed without a loader")
            continue
        expect(os.path.isfile(path), f"{windows_path} not installed")
        if source and os.path.isfile(path):
            with open(path, "rb") as a, open(source, "rb") as b:
                expect(a.read() == b.read(), f"{windows_path} is not the built file")

    shortcut = prefix.unix(
        "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\MorvelMarkdown.lnk"
    )
    expect(os.path.isfile(shortcut), "no Start-menu entry")
    if os.path.isfile(shortcut):
        with open(shortcut, "rb") as f:
            link = f.read()
        expect(EXE.encode() in link or EXE.encode("utf-16-le") in link,
               "the Start-menu entry does not start the executable")
        # The icon's location is a Unicode string of the link.
        expect(EXE.encode("utf-16-le") in link, "the Start-menu entry has no icon")
        if loader:
            target = link_target(link)
            expect(target == EXE, f"the Start-menu entry starts {target}")
            if target:
                failures.extend(run_without_runtime(prefix, target))

    for name, values in EXPECTED_KEYS.items():
        exported = prefix.key(name)
        if exported is None:
            failures.append(f"no key {name}")
            continue
        found = exported.get(name, {})
        for value, text in values.items():
            expect(found.get(value) == text,
                   f"{name} [{value or '(default)'}] is {found.get(value)!r}, not {text!r}")

    prefix.run(INSTALL_DIR + "\\uninstall.exe", "/S", check=False)
    # It goes on from a copy of itself in the temporary folder and removes
    # the folder last.
    expect(wait_until(lambda: not os.path.exists(prefix.unix(INSTALL_DIR))),
           f"{INSTALL_DIR} left after uninstall")
    expect(not os.path.exists(shortcut), "Start-menu entry left after uninstall")
    for name in REMOVED_KEYS:
        expect(prefix.key(name) is None, f"{name} left after uninstall")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("setup")
    parser.add_argument("exe")
    parser.add_argument("workdir")
    parser.add_argument("--loader", default="")
    args = parser.parse_args()
    failures = check(os.path.abspath(args.setup), args.exe, args.workdir, args.loader)
    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print("installed and uninstalled as specified")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
