"""How a start ends under Wine when the web view cannot come: the entry's
"Error: " line and the exit status."""

REQUIRED = ("The WebView2 runtime is required. Press Ok to download and install. "
            "Note: The installer will download silently so please wait.")


def test_declining_the_missing_runtime_ends_with_the_error_line_and_status_0(launch, screenshot):
    app = launch(env={"MORVEL_STANDIN_VERSION": "none"})
    box = app.wait_for_box("Missing Requirements")
    assert box["text"] == REQUIRED
    assert (box["icon"], box["ownedByWindow"]) == (False, False)
    assert len(box["buttons"]) == 2
    screenshot("runtime-box")
    assert not app.window()["found"]  # no window before the runtime is there
    app.key("Escape", window=app.x_window("Missing Requirements"))
    assert app.program.wait(20) == 0
    assert app.stderr().splitlines()[-1:] == ["Error: WebView2 runtime not installed"]
    assert not app.log.of("environmentRequested")


def test_a_failed_runtime_query_is_the_error_line_without_a_box(launch):
    app = launch(env={"MORVEL_STANDIN_VERSION": "error"})
    assert app.program.wait(20) == 0
    errors = [line for line in app.stderr().splitlines() if line.startswith("Error: ")]
    assert len(errors) == 1 and len(errors[0]) > len("Error: "), app.stderr()
    assert not app.boxes()

