"""Real X input for the page: mouse clicks at an element's place and key
presses, sent with xdotool to the main window, so they pass through GTK and
the web view as a user's would."""
from __future__ import annotations

import os
import subprocess

import harness


def xdotool(display: str, *args: str) -> str:
    return subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display}, check=True,
                          capture_output=True, text=True).stdout


def focus_window(app) -> str:
    wid = app.window_id()
    # Without a window manager the focus request can be lost while the
    # window is still settling; it is asked again until the page has it.
    def focused():
        if app.script("return document.hasFocus()"):
            return True
        xdotool(app.display, "windowfocus", "--sync", wid)
        return False
    harness.wait_until(focused, 20, 0.5, message="the page holding the focus")
    return wid


def element_point(app, selector: str) -> tuple[int, int]:
    """The middle of the first element matching `selector`, in the window's
    coordinates: the web view sits below the menu bar, at the window's left."""
    return tuple(app.script("""
        const box = document.querySelector(arguments[0]).getBoundingClientRect();
        return [Math.round(box.left + Math.min(box.width / 2, 8)),
                Math.round(outerHeight - innerHeight + box.top + box.height / 2)];""", selector))


def click(app, selector: str, button: int = 1):
    wid = focus_window(app)
    x, y = element_point(app, selector)
    xdotool(app.display, "mousemove", "--window", wid, "--sync", str(x), str(y))
    xdotool(app.display, "click", str(button))


def key(app, *keys: str):
    focus_window(app)
    xdotool(app.display, "key", *keys)


def wait_at_column_top(app, selector: str, timeout: float = 10.0):
    """Waits until smooth scrolling has brought the element to the column's top."""
    harness.wait_until(lambda: abs(top_in_column(app, selector)) <= 1, timeout, 0.1,
                       f"{selector} at the column's top")


def column_scroll(app) -> float:
    return app.script("return document.querySelector('.markdown-body').scrollTop")


def top_in_column(app, selector: str) -> float:
    """How far below the column's visible top the element's top stands."""
    return app.script("""
        const column = document.querySelector('.markdown-body');
        return document.querySelector(arguments[0]).getBoundingClientRect().top
             - column.getBoundingClientRect().top;""", selector)
