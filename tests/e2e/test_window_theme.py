"""The window's chrome follows the desktop's light or dark preference."""
import os
import subprocess
import time

from harness import wait_until


def menu_bar_brightness(display: str, window: str) -> int:
    """Mean brightness (0–255) of a strip of the menu bar, right of its menus."""
    shot = subprocess.run(["import", "-window", window, "-crop", "200x12+600+4", "-colorspace",
                           "Gray", "-format", "%[fx:int(255*mean)]", "info:"],
                          env={**os.environ, "DISPLAY": display}, capture_output=True, text=True,
                          check=True)
    return int(shot.stdout.strip())


def write_color_scheme(config, scheme: str):
    keyfile = config / "glib-2.0" / "settings" / "keyfile"
    keyfile.parent.mkdir(parents=True, exist_ok=True)
    keyfile.write_text(f"[org/gnome/desktop/interface]\ncolor-scheme='{scheme}'\n")


def test_menu_bar_follows_the_desktop_preference_while_running(launch_plain, display, tmp_path):
    config = tmp_path / "config"
    write_color_scheme(config, "prefer-dark")
    app = launch_plain(tmp_path / "none.md",
                       env={"GSETTINGS_BACKEND": "keyfile", "XDG_CONFIG_HOME": str(config)})
    window = app.window_id()
    assert wait_until(lambda: menu_bar_brightness(display, window) < 100, 10,
                      message="a dark menu bar")
    write_color_scheme(config, "default")
    assert wait_until(lambda: menu_bar_brightness(display, window) > 200, 10,
                      message="a light menu bar")
