"""Shared set-up of the end-to-end tests: one Xvfb for the session, one app
(or several) per test, all closed at the end of the test."""
import pathlib
import re

import pytest

import harness


@pytest.fixture(scope="session")
def display():
    reason = harness.have_tools()
    if reason:
        pytest.fail(f"end-to-end tests cannot run: {reason}")
    screen = harness.Display()
    yield screen.name
    screen.close()


@pytest.fixture
def artifacts(request) -> pathlib.Path:
    name = re.sub(r"[^A-Za-z0-9_.-]+", "_", request.node.nodeid.split("::", 1)[-1])
    return harness.ARTIFACTS / name


@pytest.fixture
def launch(display, tmp_path, artifacts):
    """launch(*args, cwd=None, env=None) starts the app under WebDriver."""
    started = []

    def start(*args, cwd=None, env=None):
        home = tmp_path / f"home{len(started)}"
        home.mkdir()
        app = harness.App(display, home, [str(a) for a in args], cwd=cwd, env=env,
                          artifacts=artifacts)
        started.append(app)
        return app

    yield start
    for app in started:
        app.close()


@pytest.fixture
def launch_plain(display, tmp_path):
    """launch_plain(*args, cwd=None, env=None) starts the executable directly."""
    started = []

    def start(*args, cwd=None, env=None):
        home = tmp_path / f"plain{len(started)}"
        home.mkdir()
        app = harness.PlainApp(display, home, [str(a) for a in args], cwd=cwd, env=env)
        started.append(app)
        return app

    yield start
    for app in started:
        app.close()
