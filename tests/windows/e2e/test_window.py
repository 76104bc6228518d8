"""The main window under Wine: its outer size and place at the screen's DPI,
hidden until the page's first navigation completes, its title bar's theme,
and its end."""

import pytest

from conftest import PERSONALIZE_KEY, TITLE
from wine_desktop import wait_until

WS_OVERLAPPEDWINDOW = 0x00CF0000
WS_EX_TOPMOST = 0x00000008
WS_EX_LAYERED = 0x00080000
WS_EX_TRANSPARENT = 0x00000020

VERSION_KEY = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion"


@pytest.mark.parametrize("dpi, size", [(96, (1366, 768)), (120, (1707, 960)), (144, (2049, 1152))],
                         ids=["96dpi", "120dpi", "144dpi"])
def test_outer_size_follows_the_dpi_and_the_window_is_centred(launch, screenshot, dpi, size):
    app = launch(dpi=dpi, env={"MORVEL_TRACE_WINDOW": "1"})
    window = app.wait_for_window()
    left, top, right, bottom = window["rect"]
    assert (right - left, bottom - top) == size
    area_left, area_top, area_right, area_bottom = window["workArea"]
    assert (left, top) == (area_left + (area_right - area_left) // 2 - size[0] // 2,
                           area_top + (area_bottom - area_top) // 2 - size[1] // 2)
    assert window["title"] == TITLE
    assert window["style"] & WS_OVERLAPPEDWINDOW == WS_OVERLAPPEDWINDOW
    assert window["exStyle"] & (WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_TRANSPARENT) == 0
    # The resources' icon, as the window holds it.
    assert "icon: big 1 small 1" in app.stderr().splitlines()
    if dpi in (96, 144):
        screenshot(f"window-{dpi}dpi")
    assert app.close() == 0
    assert "Error: " not in app.stderr()


@pytest.mark.parametrize("succeeds", [True, False], ids=["navigation_succeeds", "navigation_fails"])
def test_hidden_until_the_first_navigation_completes(launch, succeeds):
    app = launch(env={"MORVEL_STANDIN_NAVIGATION_DELAY_MS": "5000",
                      "MORVEL_STANDIN_NAVIGATION_SUCCESS": "1" if succeeds else "0"})
    assert app.log.wait_for("navigate"), app.stderr()
    window = app.window()
    assert window["found"] and not window["visible"]
    assert not app.desktop.x_windows(TITLE)
    assert not app.log.of("navigationCompleted")
    completed = app.log.wait_for("navigationCompleted", seconds=10)
    assert completed["success"] == succeeds
    app.wait_for_window(visible=True, seconds=5)
    assert app.desktop.x_windows(TITLE)
    assert app.close() == 0


def windows_version(version):
    """The values from which Wine reports its version."""
    major_minor, build = version.rsplit(".", 1)
    return {VERSION_KEY: {"CurrentVersion": major_minor, "CurrentBuildNumber": build}}


def title_bar_lines(app):
    return [line for line in app.stderr().splitlines() if line.startswith("title bar: ")]


def wait_for_title_bar(app, decided, count=1):
    """The `count`-th decision line ending in `decided`."""
    found = wait_until(
        lambda: len([line for line in title_bar_lines(app) if line.endswith(": " + decided)])
        >= count, 10)
    assert found, f"no title bar line ending {decided!r}: {title_bar_lines(app)}"


# Wine reports the version the registry names; it draws no title bar of its
# own, so the decision and the call are read from the window's trace lines.
# High contrast cannot be switched on under Wine: its decision is the core's
# table test's alone.
@pytest.mark.parametrize(
    "version, light, decided",
    [
        ("10.0.19045", 0, "attribute 20 dark 1"),
        ("10.0.19045", 1, "attribute 20 dark 0"),
        ("10.0.19045", None, "attribute 20 dark 0"),
        ("10.0.18363", 0, "attribute 19 dark 1"),
        ("10.0.17134", 0, "none"),
        ("6.1.7601", 0, "none"),
    ],
    ids=["dark", "light", "light_without_a_value", "dark_before_build_18985",
         "none_before_build_17763", "none_on_windows_7"],
)
def test_title_bar_theme_follows_the_app_theme_where_the_system_has_one(
        launch, version, light, decided):
    app = launch(light=light, env={"MORVEL_TRACE_WINDOW": "1"}, registry=windows_version(version))
    app.wait_for_window()
    wait_for_title_bar(app, decided)
    lines = title_bar_lines(app)
    assert f"title bar: Windows {version}, high contrast 0, AppsUseLightTheme " \
           f"{'none' if light is None else light}: {decided}" in lines
    attribute = decided.split()[1] if decided != "none" else None
    calls = [line for line in lines if "DwmSetWindowAttribute" in line]
    if attribute:
        assert calls and all(line.startswith(
            f"title bar: DwmSetWindowAttribute({attribute}, {decided[-1]}) = ") for line in calls)
    else:
        assert not calls
    assert app.close() == 0


def test_switching_the_app_theme_while_running_switches_the_title_bar(launch, desktop):
    app = launch(light=1, env={"MORVEL_TRACE_WINDOW": "1"},
                 registry=windows_version("10.0.19045"))
    app.wait_for_window()
    wait_for_title_bar(app, "attribute 20 dark 0")
    desktop.set_dword(PERSONALIZE_KEY, "AppsUseLightTheme", 0)
    app.probe("announce-theme")
    wait_for_title_bar(app, "attribute 20 dark 1")
    desktop.set_dword(PERSONALIZE_KEY, "AppsUseLightTheme", 1)
    app.probe("announce-theme")
    wait_for_title_bar(app, "attribute 20 dark 0", count=2)
    assert app.close() == 0


def test_a_renderer_that_ends_before_the_page_loads_shows_the_window(launch):
    app = launch(play=[{"processFailed": "renderProcessExited"}],
                 env={"MORVEL_STANDIN_PLAY_AT": "navigate",
                      "MORVEL_STANDIN_NAVIGATION_DELAY_MS": "20000"})
    assert app.log.wait_for("processFailed"), app.stderr()
    app.wait_for_window(visible=True, seconds=5)
    assert not app.log.of("navigationCompleted")
    assert app.close() == 0
