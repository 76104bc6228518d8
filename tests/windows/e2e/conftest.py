"""Fixtures of the window tests: a Wine desktop for each case and the
program started beside the WebView2 stand-in, with its log and a probe that
reads the window back."""

import json
import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))

from wine_desktop import Desktop, Log, wait_until  # noqa: E402

STANDIN_DIR = os.environ.get("MORVEL_STANDIN_DIR", "")
PROBE = os.environ.get("MORVEL_WINDOW_PROBE", "")
PREFIX = os.environ.get("MORVEL_E2E_PREFIX", "")
SCREENSHOTS = os.environ.get("MORVEL_SCREENSHOTS", "")

DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
PERSONALIZE_KEY = r"HKCU\SOFTWARE\Microsoft\Windows\CurrentVersion\Themes\Personalize"
TITLE = "MorvelMarkdown"


class Running:
    """The program as started, its stand-in's log and the probe."""

    def __init__(self, desktop, program, log):
        self.desktop = desktop
        self.program = program
        self.log = log

    def probe(self, what="window"):
        return json.loads(self.desktop.output_of(PROBE, what))

    def window(self):
        return self.probe("window")

    def boxes(self):
        return self.probe("boxes")["boxes"]

    def wait_for_window(self, visible=True, seconds=30):
        found = wait_until(
            lambda: (lambda w: w if w["found"] and w["visible"] == visible else None)(
                self.window()), seconds, step=0.1)
        assert found, f"no {'visible' if visible else 'hidden'} window; stderr: {self.stderr()}"
        return found

    def wait_for_box(self, caption, seconds=10):
        box = wait_until(lambda: next((b for b in self.boxes() if b["caption"] == caption), None),
                         seconds, step=0.1)
        assert box, f"no box {caption!r}; boxes: {self.boxes()}; stderr: {self.stderr()}"
        return box

    def x_window(self, name=TITLE):
        found = wait_until(lambda: self.desktop.x_windows(name), 10)
        assert found, f"no X window {name!r}"
        return found[0]

    def key(self, *keys, window=None):
        self.desktop.key(window or self.x_window(), *keys)

    def answer_box(self, caption, key="Return"):
        self.key(key, window=self.x_window(caption))
        assert wait_until(lambda: not any(b["caption"] == caption for b in self.boxes()), 10), \
            f"the box {caption!r} stayed"

    def close(self, keys=True):
        """Alt+F4, or when another window has the keyboard, the close box's
        WM_CLOSE; the exit status."""
        if keys:
            self.key("alt+F4")
        else:
            assert self.probe("close")["closed"]
        return self.program.wait(20)

    def stderr(self):
        return self.program.stderr()

    def stdout(self):
        return self.program.stdout()

    def scripts(self):
        return [e["script"] for e in self.log.of("scriptExecuted")]


@pytest.fixture
def desktop(tmp_path):
    if not (STANDIN_DIR and PROBE and PREFIX):
        pytest.skip("run through ctest, which names the stand-in, the probe and the prefix")
    running = Desktop(PREFIX, str(tmp_path)).start()
    yield running
    running.stop()


@pytest.fixture
def launch(desktop, tmp_path):
    """Starts the program with its arguments; `play` is the page's actions,
    `dpi` the screen's, `light` the value of AppsUseLightTheme (None: none),
    `env` more of the stand-in's scenario, `registry` more values to set."""

    def start(*arguments, play=None, dpi=96, light=1, env=None, cwd=None, registry=None):
        desktop.set_values({DESKTOP_KEY: {"LogPixels": dpi},
                            PERSONALIZE_KEY: {"AppsUseLightTheme": light}, **(registry or {})})
        log_path = str(tmp_path / "standin.jsonl")
        scenario = {"MORVEL_STANDIN_LOG": log_path}
        if play is not None:
            play_path = tmp_path / "play.json"
            play_path.write_text(json.dumps(play), encoding="utf-8")
            scenario["MORVEL_STANDIN_PLAY"] = str(play_path)
        scenario.update(env or {})
        program = desktop.start_program(os.path.join(STANDIN_DIR, "MorvelMarkdown.exe"),
                                        *arguments, env=scenario, cwd=cwd)
        return Running(desktop, program, Log(log_path))

    return start


@pytest.fixture
def screenshot(desktop):
    def take(name):
        return desktop.screenshot(SCREENSHOTS, name) if SCREENSHOTS else None

    return take
