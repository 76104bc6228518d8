"""Installing the app: `cmake --install` into a prefix, the Debian package
built by CPack, the desktop entry, icons and AppStream metadata, and the
installed program started the way a desktop starts it."""
import configparser
import os
import pathlib
import re
import shutil
import struct
import subprocess
import xml.etree.ElementTree as ElementTree

import pytest

import harness

BUILD = harness.REPO / "build"
APP_ID = "com.example.MorvelMarkdown"
EXECUTABLE = "morvel-markdown"
ICON_SIZES = (16, 32, 48, 64, 128, 256)

# Everything the app installs, relative to the prefix.
INSTALLED_FILES = sorted(
    [f"bin/{EXECUTABLE}", f"share/applications/{APP_ID}.desktop",
     f"share/metainfo/{APP_ID}.metainfo.xml", f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"]
    + [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES])


def project_version() -> str:
    cache = (BUILD / "CMakeCache.txt").read_text()
    return re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.+)$", cache, re.M).group(1)


def run(*command, **options) -> subprocess.CompletedProcess:
    done = subprocess.run([str(c) for c in command], capture_output=True, text=True, **options)
    assert done.returncode == 0, f"{command}: {done.stdout}{done.stderr}"
    return done


def files_below(root: pathlib.Path) -> list[str]:
    return sorted(str(p.relative_to(root)) for p in root.rglob("*") if not p.is_dir())


def png_size(path: pathlib.Path) -> tuple[int, int]:
    header = path.read_bytes()[:24]
    assert header[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", header[16:24])


def window_property(display: str, window: str, name: str, length: int = 64) -> str:
    return run("xprop", "-id", window, "-len", length, "-notype", name,
               env={**os.environ, "DISPLAY": display}).stdout


def icon_sizes(display: str, window: str) -> set[int]:
    """The square sizes of the icons a window offers the window manager."""
    # xprop draws each icon of _NET_WM_ICON after a line "Icon (W x H):".
    drawn = window_property(display, window, "_NET_WM_ICON", 1 << 22)
    return {int(w) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", drawn) if w == h}


@pytest.fixture(scope="module")
def prefix(tmp_path_factory) -> pathlib.Path:
    root = tmp_path_factory.mktemp("prefix")
    run("cmake", "--install", BUILD, "--prefix", root)
    return root


@pytest.fixture(scope="module")
def package(tmp_path_factory) -> pathlib.Path:
    out = tmp_path_factory.mktemp("package")
    run("cpack", "-G", "DEB", "-B", out, "--config", BUILD / "CPackConfig.cmake")
    debs = list(out.glob("*.deb"))
    assert len(debs) == 1, debs
    return debs[0]


def test_install_puts_the_program_and_its_desktop_files_under_the_prefix(prefix):
    assert files_below(prefix) == INSTALLED_FILES
    assert os.access(prefix / "bin" / EXECUTABLE, os.X_OK)
    for size in ICON_SIZES:
        icon = prefix / f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png"
        assert png_size(icon) == (size, size)


def test_desktop_entry_and_metadata_say_what_the_desktop_needs(prefix):
    desktop = prefix / f"share/applications/{APP_ID}.desktop"
    metainfo = prefix / f"share/metainfo/{APP_ID}.metainfo.xml"
    run("desktop-file-validate", desktop)
    run("appstreamcli", "validate", "--no-net", "--strict", metainfo)

    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop, encoding="utf-8")
    fields = entry["Desktop Entry"]
    assert fields["Name"] == "MorvelMarkdown"
    assert fields["Comment"] == "轻量级Markdown阅读器"
    assert fields["Exec"] == f"{EXECUTABLE} %f"
    assert fields["Icon"] == APP_ID
    assert fields["MimeType"] == "text/markdown;text/x-markdown;"
    assert "Viewer" in fields["Categories"].split(";")
    assert fields["StartupWMClass"] == "MorvelMarkdown"

    component = ElementTree.parse(metainfo).getroot()
    assert component.findtext("id") == APP_ID
    assert component.findtext("summary") == "轻量级Markdown阅读器"
    assert component.find("releases/release").get("version") == project_version() == "1.0.0"
    assert component.find("launchable").text == f"{APP_ID}.desktop"
    assert component.findtext("screenshots/screenshot/image").startswith("https://")
    assert len(component.findall("description/p")) >= 1


def test_package_holds_the_install_and_depends_on_what_it_links(package, tmp_path):
    fields = {name: run("dpkg-deb", "-f", package, name).stdout.strip()
              for name in ("Package", "Version", "Architecture", "Depends")}
    assert fields["Package"] == EXECUTABLE
    assert fields["Version"] == project_version()
    assert fields["Architecture"] == run("dpkg", "--print-architecture").stdout.strip()
    depends = {d.strip().split(" ")[0]: d.strip() for d in fields["Depends"].split(",")}
    # Computed from the libraries the executable links, most with the
    # least version that provides the symbols it uses.
    for library in ("libc6", "libgtk-3-0", "libwebkit2gtk-4.1-0"):
        assert re.fullmatch(rf"{re.escape(library)} \(>= [^)]+\)", depends.get(library, "")), \
            fields["Depends"]
    for library in ("libjavascriptcoregtk-4.1-0", "libsoup-3.0-0", "libglib2.0-0", "libstdc++6"):
        assert library in depends, fields["Depends"]
    assert any(name.startswith("libre2-") for name in depends), fields["Depends"]
    for font in ("fonts-noto-cjk", "fonts-liberation", "fonts-noto-color-emoji"):
        assert font in depends, fields["Depends"]

    listing = run("dpkg-deb", "--contents", package).stdout
    files = sorted(line.split()[-1].removeprefix("./usr/") for line in listing.splitlines()
                   if not line.startswith("d"))
    assert files == INSTALLED_FILES
    # No maintainer scripts: installing runs nothing of ours and removing
    # leaves nothing behind; the desktop's own triggers refresh its caches.
    with pytest.raises(subprocess.CalledProcessError):
        subprocess.run(["dpkg-deb", "--info", package, "postinst"], check=True,
                       capture_output=True)
    # The binary in the package carries no debugging information.
    extracted = tmp_path / "extracted"
    run("dpkg-deb", "-x", package, extracted)
    assert "not stripped" not in run("file", extracted / "usr/bin" / EXECUTABLE).stdout


def test_apt_can_install_the_package_on_this_system(package):
    simulated = run("apt-get", "install", "--simulate", "--no-install-recommends",
                    f"{package.resolve()}")
    assert re.search(rf"^Inst {EXECUTABLE} ", simulated.stdout, re.M), simulated.stdout


def test_run_from_the_build_folder_the_window_has_the_icon(launch_plain, display):
    app = launch_plain()
    window = app.window_id()
    assert set(ICON_SIZES) <= icon_sizes(display, window)


@pytest.fixture
def package_root(package, tmp_path) -> pathlib.Path:
    """A throwaway root that dpkg manages: the package is installed there by
    dpkg itself, as it would be on a system, and removed again by the test."""
    root = tmp_path / "root"
    admin = root / "var/lib/dpkg"
    for folder in ("info", "updates", "triggers"):
        (admin / folder).mkdir(parents=True)
    (admin / "status").touch()
    (admin / "available").touch()
    # The package's dependencies live on the real system, not in this root.
    run("dpkg", f"--root={root}", "--force-depends", "--force-not-root", "--log=/dev/null",
        "--install", package)
    return root


def test_the_installed_package_shows_a_document_and_uninstalls_cleanly(
        package_root, launch, display, tmp_path, monkeypatch):
    installed = package_root / "usr/bin" / EXECUTABLE
    owned = run("dpkg", f"--root={package_root}", "--listfiles", EXECUTABLE).stdout.split()
    assert "/usr/bin/" + EXECUTABLE in owned

    document = tmp_path / "installed.md"
    document.write_text("# Installed\n\nShown by the installed program.\n")
    monkeypatch.setattr(harness, "BINARY", installed)
    app = launch(document)
    app.wait_for_text("Shown by the installed program.")
    window = app.window_id()
    assert 'WM_CLASS = "com.example.MorvelMarkdown", "MorvelMarkdown"' in window_property(
        display, window, "WM_CLASS")
    assert set(ICON_SIZES) <= icon_sizes(display, window)

    # The web view's folders, named after the executable, and the desktop's
    # recent files, which the document opened joined, are all it wrote (the
    # harness made the runtime folder and the log).
    home = app.home
    written = {p.relative_to(home).parts[:2] for p in home.rglob("*")
               if p.relative_to(home).parts[0] not in ("runtime", "app-output.log")}
    assert written == {("data",), ("cache",), ("data", EXECUTABLE), ("cache", EXECUTABLE),
                       ("data", "recently-used.xbel")}
    app.close()

    run("dpkg", f"--root={package_root}", "--force-not-root", "--log=/dev/null", "--purge",
        EXECUTABLE)
    # Only dpkg's own records are left: no file, no folder of ours.
    assert sorted(p.name for p in package_root.iterdir()) == ["var"]
    assert [f for f in files_below(package_root) if not f.startswith("var/lib/dpkg/")] == []


def test_chosen_as_default_for_markdown_gio_open_starts_it(prefix, display, tmp_path):
    home = tmp_path / "home"
    env = harness.app_environment(display, home)
    # Installed into the user's own data folder, as a user without root would.
    data_home = pathlib.Path(env["XDG_DATA_HOME"])
    shutil.copytree(prefix / "share", data_home)
    env["PATH"] = f"{prefix / 'bin'}:{env['PATH']}"
    pathlib.Path(env["XDG_CONFIG_HOME"]).mkdir(parents=True)

    run("xdg-mime", "default", f"{APP_ID}.desktop", "text/markdown", env=env)
    assert run("xdg-mime", "query", "default", "text/markdown",
               env=env).stdout.strip() == f"{APP_ID}.desktop"

    document = tmp_path / "opened by gio.md"
    document.write_text("# Opened\n")
    # The reader inherits gio's output: a file, not a pipe that stays open.
    with open(home / "gio-output.log", "wb") as log:
        opened = subprocess.run(["gio", "open", str(document)], env=env, stdout=log,
                                stderr=subprocess.STDOUT)
    assert opened.returncode == 0, (home / "gio-output.log").read_text()
    installed = str(prefix / "bin" / EXECUTABLE)

    def reader():
        for pid in subprocess.run(["pgrep", "-x", EXECUTABLE], capture_output=True,
                                  text=True).stdout.split():
            try:
                exe = os.readlink(f"/proc/{pid}/exe")
                arguments = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")
            except OSError:
                continue
            if exe == installed:
                return int(pid), arguments
        return None

    pid, arguments = harness.wait_until(reader, 15, 0.1, "the reader started by gio")
    try:
        assert arguments[1:] == [str(document).encode(), b""]
        harness.find_window(display, "^MorvelMarkdown$", 20, pid=pid)
    finally:
        os.kill(pid, 15)
