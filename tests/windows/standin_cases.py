#!/usr/bin/env python3
"""The shell with the WebView2 stand-in as its web view, under Wine.

A run starts MorvelMarkdown.exe once, on a display of its own, with a
scenario and a play for the stand-in (tests/windows/webview2_standin), does
what the run says (answers a box, changes the document, closes the window),
and keeps what it saw: the stand-in's log, the outputs, the boxes, whether
the window showed, the exit status. A case checks one thing of one run, so
that a run serves several cases.

Usage:
  standin_cases.py list             one "RUN CASE" a line; CASE "-" is the run itself
  standin_cases.py run RUN          runs it, writes $MORVEL_STANDIN_RESULTS/RUN.json
  standin_cases.py check RUN CASE   checks the case against that record

The environment names the rest: MORVEL_STANDIN_DIR (the executable beside
the stand-in), MORVEL_WINDOW_PROBE (reads the window and boxes back),
MORVEL_E2E_PREFIX (the Wine prefix), MORVEL_PAGE_DIST (the page's built
files), MORVEL_CORE_DIR (host/core, for the content security policy) and
MORVEL_PRODUCT_TOKEN (what the User-Agent ends with).
"""

import base64
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import urllib.parse
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e"))

from wine_desktop import WINE, WINESERVER, Desktop, Log, wait_until  # noqa: E402

ORIGIN = "http://morvel.localhost"
START = ORIGIN + "/"
ELSEWHERE = "https://elsewhere.example"
TITLE = "MorvelMarkdown"
OPEN_DIALOG = "选择 Markdown 文件"
# The stand-in's own User-Agent, before the shell adds to it.
DEFAULT_USER_AGENT = ("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                      "(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36 Edg/120.0.0.0")

RUNTIME_REQUIRED = ("The WebView2 runtime is required. Press Ok to download and install. "
                    "Note: The installer will download silently so please wait.")
RUNTIME_UPDATE = ("The WebView2 runtime needs updating. Press Ok to download and install. "
                  "Note: The installer will download silently so please wait.")
CRASHED = "The WebView2 process crashed and the application needs to be restarted."
DOCUMENT_TEXT = "# 标题\n\nSome text.\n"
# Text the transport could cut short or mangle: a NUL, and bytes that are
# not UTF-8, which arrive as one U+FFFD each.
AWKWARD_BYTES = b"a\x00b \xff\xfe c"
AWKWARD_TEXT = "a\x00b \ufffd\ufffd c"


def env(name):
    value = os.environ.get(name)
    if not value:
        sys.exit(f"{name} is not set: run the cases through ctest")
    return value


def windows_path(path):
    """A Linux path as Wine's Z: drive names it."""
    return "Z:" + path.replace("/", "\\")


def small_png():
    """A 2 x 1 picture: its bytes must come back unchanged."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    pixels = zlib.compress(b"\x00\xff\x00\x00\x00\x00\xff")
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 1, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", pixels) + chunk(b"IEND", b""))


def page_assets():
    """The page's script and style sheet, as index.html names them."""
    with open(os.path.join(env("MORVEL_PAGE_DIST"), "index.html"), encoding="utf-8") as f:
        html = f.read()
    script = re.search(r'<script[^>]+src="(/[^"]+\.js)"', html).group(1)
    style = re.search(r'<link[^>]+href="(/[^"]+\.css)"', html).group(1)
    return script, style


def content_security_policy():
    """The policy as the core writes it: the literal pieces of its constant."""
    path = os.path.join(env("MORVEL_CORE_DIR"), "http", "content_security_policy.h")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    constant = re.search(r"kContentSecurityPolicy\s*=(.*?);\n", text, re.S).group(1)
    return "".join(re.findall(r'"([^"]*)"', constant))


def call(name, args, call_id, **more):
    return {"call": {"name": name, "args": args}, "id": call_id, **more}


class Files:
    """The run's own files, made before the program starts."""

    def __init__(self, folder):
        self.document = os.path.join(folder, "文档 1.md")
        self.image = os.path.join(folder, "picture.png")
        with open(self.document, "w", encoding="utf-8", newline="") as f:
            f.write(DOCUMENT_TEXT)
        with open(self.image, "wb") as f:
            f.write(small_png())
        self.awkward = os.path.join(folder, "awkward.md")
        with open(self.awkward, "wb") as f:
            f.write(AWKWARD_BYTES)

    def image_uri(self):
        return (START + "local-image.png?path=" +
                urllib.parse.quote(windows_path(self.image), safe=""))


def page_play(files):
    script, style = page_assets()
    return [
        {"request": START, "context": "document"},
        {"request": START + "__morvel/ipc.js", "context": "script"},
        {"request": START + "__morvel/runtime.js", "context": "script"},
        {"request": START + script.lstrip("/"), "context": "script"},
        {"request": START + style.lstrip("/"), "context": "stylesheet"},
        {"request": START + "no-such-file.txt", "context": "fetch"},
        {"request": files.image_uri(), "context": "image"},
        # The request's method, headers and body reach the page server.
        {"request": files.image_uri(), "context": "image", "headers": {"Range": "bytes=0-9"},
         "label": "range"},
        {"request": files.image_uri(), "method": "POST", "body": "ignored", "context": "fetch",
         "label": "post"},
        {"request": START + "socket", "context": "websocket",
         "headers": {"Connection": "Upgrade", "Upgrade": "websocket",
                     "Sec-WebSocket-Version": "13",
                     "Sec-WebSocket-Key": "dGhlIHNhbXBsZSBub25jZQ=="}},
        {"request": ELSEWHERE + "/remote.png", "context": "image"},
        # Not a call: nothing answers it, and the calls after it still are.
        {"message": {"not": "a call"}},
        call("main.App.Greet", ["x"], "greet"),
        call("main.App.Greet", [], "greet-no-argument"),
        call("main.App.ReadMarkdown", [windows_path(files.awkward)], "read-awkward"),
        call("main.App.ReadMarkdown", [windows_path(files.document)], "read"),
        # The driver changes the document once the read is answered.
        {"waitForScript": "fileChanged", "timeoutMs": 15000},
        call("main.App.Greet", ["y"], "from-elsewhere", source=ELSEWHERE + "/page.html",
             answer=False, timeoutMs=1500),
        # Calls do not wait for one another: one is answered while the open
        # dialog keeps another pending, until the driver cancels it.
        call("main.App.OpenFile", [], "open", wait=False),
        {"pause": 1500},
        call("main.App.Greet", ["z"], "while-open"),
    ]


def change_document_then_cancel_the_dialog(desktop, files, log, record):
    if log.wait_for("answer", lambda e: e["id"] == "read", seconds=20):
        with open(files.document, "a", encoding="utf-8") as f:
            f.write("More.\n")
    if log.wait_for("answer", lambda e: e["id"] == "while-open", seconds=30):
        dialogs = wait_until(lambda: desktop.x_windows(OPEN_DIALOG), 10)
        record["dialogOpenAfterTheOtherCall"] = bool(dialogs)
        if dialogs:
            desktop.key(dialogs[0], "Escape")
        log.wait_for("answer", lambda e: e["id"] == "open", seconds=10)


# The runs. `env` is the stand-in's scenario; `play` the page's actions,
# made from the run's files; `window` whether the run waits for the main
# window to show; `during` what the driver does meanwhile; `box` the caption
# of the box the run waits for and the key that answers it; `close` whether
# it closes the window at the end (else the program ends by itself or by
# the box).
RUNS = {
    "no_runtime": dict(env={"MORVEL_STANDIN_VERSION": "none"},
                       box=("Missing Requirements", "Escape")),
    "runtime_without_version": dict(env={"MORVEL_STANDIN_VERSION": "null"},
                                    box=("Missing Requirements", "Escape")),
    "old_runtime": dict(env={"MORVEL_STANDIN_VERSION": "93.0.961.52"},
                        box=("Missing Requirements", "Escape")),
    "version_query_fails": dict(env={"MORVEL_STANDIN_VERSION": "error"}),
    "environment_fails": dict(env={"MORVEL_STANDIN_ENVIRONMENT": "fail"}),
    "controller_fails": dict(env={"MORVEL_STANDIN_CONTROLLER": "fail"}),
    # The oldest runtime the shell takes.
    "page": dict(env={"MORVEL_STANDIN_VERSION": "94.0.992.31"}, play=page_play, window=True,
                 close=True, during=change_document_then_cancel_the_dialog),
    # The renderer ends while the first navigation never completes.
    "renderer_fails_while_loading": dict(
        env={"MORVEL_STANDIN_NAVIGATION_DELAY_MS": "600000", "MORVEL_STANDIN_PLAY_AT": "navigate"},
        play=lambda files: [{"pause": 300}, {"processFailed": "renderProcessExited"},
                            {"pause": 300}, call("main.App.Greet", ["after"], "after")],
        window=True, close=True),
    "browser_fails": dict(play=lambda files: [{"processFailed": "browserProcessExited"}],
                          window=True, box=("Error", "Return")),
}


def probed(desktop, probe, what):
    """What the probe reads back; nothing while it cannot answer. Its output
    goes to a file: a service of the prefix that the probe happens to start
    would inherit a pipe and hold it open."""
    with tempfile.TemporaryFile(dir=desktop.workdir) as out:
        try:
            subprocess.run([WINE, probe, what], env=desktop.env, stdin=subprocess.DEVNULL,
                           stdout=out, stderr=subprocess.DEVNULL, timeout=30, check=True)
            out.seek(0)
            return json.loads(out.read())[what]
        except (subprocess.SubprocessError, ValueError):
            return []


def run(name, results):
    spec = RUNS[name]
    folder = os.path.join(results, name)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    stale = os.path.join(results, name + ".json")
    if os.path.exists(stale):
        os.remove(stale)
    files = Files(folder)
    log_path = os.path.join(folder, "standin.jsonl")
    scenario = {"MORVEL_STANDIN_LOG": log_path, **spec.get("env", {})}
    if "play" in spec:
        play_path = os.path.join(folder, "play.json")
        with open(play_path, "w", encoding="utf-8") as f:
            json.dump(spec["play"](files), f, ensure_ascii=False)
        scenario["MORVEL_STANDIN_PLAY"] = play_path

    # A server left from an earlier run would hold on to that run's display.
    subprocess.run([WINESERVER, "-k"], env=dict(os.environ, WINEPREFIX=env("MORVEL_E2E_PREFIX")),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    desktop = Desktop(env("MORVEL_E2E_PREFIX"), folder).start()
    record = {"document": windows_path(files.document), "image": files.image,
              "imageUri": files.image_uri(),
              "windowShown": False, "navigationCompletedWhenShown": None, "box": None,
              "windowDuringBox": None, "status": None}
    log = Log(log_path)
    try:
        executable = os.path.join(env("MORVEL_STANDIN_DIR"), "MorvelMarkdown.exe")
        program = desktop.start_program(executable, env=scenario)
        if spec.get("window"):
            shown = wait_until(lambda: desktop.x_windows(TITLE), 20, step=0.1)
            record["windowShown"] = bool(shown)
            record["navigationCompletedWhenShown"] = bool(log.of("navigationCompleted"))
        if "during" in spec:
            spec["during"](desktop, files, log, record)
        # A box holds the play up until it is answered.
        if "play" in spec and "box" not in spec and record["windowShown"]:
            log.wait_for("playEnded", seconds=40)
        if "box" in spec:
            caption, key = spec["box"]
            probe = env("MORVEL_WINDOW_PROBE")
            box = wait_until(lambda: next(
                (b for b in probed(desktop, probe, "boxes") if b["caption"] == caption), None),
                20, step=0.2)
            record["box"] = box
            record["windowDuringBox"] = bool(desktop.x_windows(TITLE))
            boxes = wait_until(lambda: desktop.x_windows(caption), 10)
            if boxes:
                desktop.key(boxes[0], key)
        if spec.get("close") and record["windowShown"]:
            windows = wait_until(lambda: desktop.x_windows(TITLE), 10)
            if windows:
                desktop.key(windows[0], "alt+F4")
        try:
            record["status"] = program.wait(20)
        except subprocess.TimeoutExpired:  # it did not end: the status stays None
            program.kill()
        record["stdout"] = program.stdout()
        record["stderr"] = program.stderr()
    finally:
        desktop.stop()
    record["log"] = log.events()
    with open(os.path.join(results, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(record, f, ensure_ascii=False, indent=1)
    return record


# The cases: each takes a run's record and asserts.

class Record:
    def __init__(self, data):
        self.data = data
        self.log = data["log"]

    def __getitem__(self, key):
        return self.data[key]

    def events(self, kind):
        return [e for e in self.log if e["event"] == kind]

    def stderr_lines(self):
        return self.data["stderr"].splitlines()

    def request(self, uri, label=None):
        found = [e for e in self.events("request") if e["uri"] == uri and e.get("label") == label]
        assert found, f"the play's request of {uri} is not in the log"
        return found[0]

    def response(self, uri, label=None):
        response = self.request(uri, label)["response"]
        assert response is not None, f"{uri} was not answered by the shell"
        return response

    def answer(self, call_id):
        answers = [e["answer"] for e in self.events("answer") if e["id"] == call_id]
        failures = [e for e in self.events("failure") if e.get("id") == call_id]
        assert answers, f"no answer to the call {call_id}: {failures}"
        return answers[0]

    def setting(self, name):
        values = [e["value"] for e in self.events("setting") if e["name"] == name]
        assert values, f"the setting {name} was never applied"
        return values[-1]


CASES = {}  # run → case → check


def case(*runs, name=None):
    """Registers a check as a case of each run, under its own name."""
    def register(check):
        for run_name in runs:
            CASES.setdefault(run_name, {})[name or check.__name__] = check
        return check
    return register


def header(response, name):
    values = [v for n, v in response["headers"] if n.lower() == name.lower()]
    return values[0] if len(values) == 1 else values or None


def box_shows(caption, text, buttons, owned, icon):
    def check(r):
        box = r["box"]
        assert box, f"no box {caption!r}; stderr: {r['stderr']}"
        assert (box["caption"], box["text"]) == (caption, text)
        assert box["buttons"] == buttons
        assert (box["ownedByWindow"], box["icon"]) == (owned, icon)
    return check


@case("no_runtime", "runtime_without_version", "old_runtime",
      name="declined_ends_with_status_0_and_the_error_line")
def declining_fails_the_run(r):
    assert r["status"] == 0
    assert "Error: WebView2 runtime not installed" in r.stderr_lines()
    assert not r.events("environmentRequested"), "a web view was made all the same"
    assert not r["windowDuringBox"]


@case("version_query_fails", name="writes_the_error_line_and_ends_with_status_0")
def version_query_failure_fails_the_run(r):
    assert r["status"] == 0
    errors = [line for line in r.stderr_lines() if line.startswith("Error: ")]
    assert len(errors) == 1 and errors[0] != "Error: ", r["stderr"]
    assert r["box"] is None
    assert not r.events("environmentRequested")


@case("environment_fails", "controller_fails",
      name="writes_the_web_view_error_and_ends_with_status_1")
def creation_failure_ends_with_status_1(r):
    assert r["status"] == 1, r["stderr"]
    lines = r["stdout"].splitlines()
    assert lines and lines[0].startswith("[WebView2 Error] ") and \
        len(lines[0]) > len("[WebView2 Error] "), r["stdout"]
    assert len(lines) > 1, "no stack trace follows the error"
    assert not r["windowShown"]


@case("page")
def settings_are_off(r):
    for name in ("AreDefaultContextMenusEnabled", "AreDevToolsEnabled", "IsStatusBarEnabled",
                 "AreBrowserAcceleratorKeysEnabled", "IsSwipeNavigationEnabled"):
        assert r.setting(name) is False, name


@case("page")
def background_is_white(r):
    colours = r.events("backgroundColor")
    assert colours, "no background colour was set"
    assert {k: colours[-1][k] for k in "argb"} == {"a": 255, "r": 255, "g": 255, "b": 255}


@case("page")
def user_data_folder_is_named_after_the_executable(r):
    [requested] = r.events("environmentRequested")
    assert re.fullmatch(r"C:\\users\\[^\\]+\\AppData\\Roaming\\MorvelMarkdown\.exe",
                        requested["userDataFolder"] or "", re.I), requested
    assert requested["browserExecutableFolder"] is None
    assert requested["apartment"] == "sta"


@case("page")
def web_view_is_made_in_the_window(r):
    assert [e["parentIsWindow"] for e in r.events("controllerRequested")] == [True]
    bounds = r.events("bounds")
    assert bounds, "the web view was never placed"
    last = bounds[-1]
    assert last["right"] > last["left"] and last["bottom"] > last["top"], last


@case("page")
def navigates_to_the_start_address(r):
    assert [e["uri"] for e in r.events("navigate")] == [START]


@case("page")
def host_listens_before_the_first_navigation(r):
    [navigate] = r.events("navigate")
    assert navigate["documentRequestRaised"], "the page's document would go to the network"
    assert navigate["messagesHeard"], "the page's first calls would be lost"


@case("page")
def window_shows_once_navigation_completed(r):
    assert r["windowShown"] and r["navigationCompletedWhenShown"]


@case("page")
def page_document_carries_the_bridge_scripts_and_the_policy(r):
    response = r.response(START)
    assert response["status"] == 200
    assert header(response, "Content-Type").startswith("text/html")
    assert header(response, "Content-Security-Policy") == content_security_policy()
    head = re.search(r"<head[^>]*>", response["body"])
    assert head, "the page has no head"
    assert response["body"][head.end():].startswith(
        '<script src="/__morvel/ipc.js"></script><script src="/__morvel/runtime.js"></script>')


@case("page")
def bridge_scripts_are_served(r):
    for path in ("__morvel/ipc.js", "__morvel/runtime.js"):
        response = r.response(START + path)
        assert response["status"] == 200, path
        assert header(response, "Content-Type").startswith("text/javascript"), path
        assert response["bodyLength"] > 0, path


@case("page")
def page_assets_have_their_content_types(r):
    script, style = page_assets()
    for path, kind in ((script, "text/javascript"), (style, "text/css")):
        response = r.response(START + path.lstrip("/"))
        assert response["status"] == 200, path
        assert header(response, "Content-Type").startswith(kind), (path, response["headers"])
        assert response["bodyLength"] == os.path.getsize(
            os.path.join(env("MORVEL_PAGE_DIST"), path.lstrip("/"))), path


@case("page")
def missing_file_is_the_asset_handlers_404(r):
    response = r.response(START + "no-such-file.txt")
    assert (response["status"], response.get("body")) == (404, "404 page not found\n")
    assert header(response, "Content-Type") == "text/plain; charset=utf-8"
    assert header(response, "X-Content-Type-Options") == "nosniff"


def body_of(response):
    if "bodyBase64" in response:
        return base64.b64decode(response["bodyBase64"])
    return response["body"].encode()


def image_bytes(r):
    with open(r["image"], "rb") as f:
        return f.read()


@case("page")
def local_image_comes_with_its_bytes(r):
    for label in (None, "post"):  # a POST is answered like a GET
        response = r.response(r["imageUri"], label)
        assert response["status"] == 200, (label, response)
        assert header(response, "Content-Type") == "image/png"
        assert header(response, "Cache-Control") == "public, max-age=3600"
        assert header(response, "Access-Control-Allow-Origin") == "*"
        assert body_of(response) == image_bytes(r), label


@case("page")
def range_of_the_local_image_is_206(r):
    response = r.response(r["imageUri"], "range")
    assert response["status"] == 206, response
    assert header(response, "Content-Range") == f"bytes 0-9/{len(image_bytes(r))}"
    assert body_of(response) == image_bytes(r)[:10]


@case("page")
def web_socket_is_501(r):
    assert r.response(START + "socket")["status"] == 501


@case("page")
def other_origins_go_to_the_network(r):
    request = r.request(ELSEWHERE + "/remote.png")
    assert request["raised"], "the shell's filter does not see requests to other origins"
    assert request["response"] is None


@case("page")
def every_request_carries_the_product_token(r):
    expected = DEFAULT_USER_AGENT + " " + env("MORVEL_PRODUCT_TOKEN")
    for request in r.events("request"):
        agents = [v for n, v in request["requestHeaders"] if n.lower() == "user-agent"]
        assert agents == [expected], (request["uri"], agents)


@case("page")
def greet_answers(r):
    assert r.answer("greet") == "tHello x, It's show time!"


@case("page")
def wrong_argument_count_is_rejected(r):
    assert r.answer("greet-no-argument") == (
        "eerror parsing arguments: received 0 arguments to method 'main.App.Greet', expected 1")


@case("page")
def read_markdown_answers_the_text(r):
    assert r.answer("read") == "t" + DOCUMENT_TEXT
    assert r.answer("read-awkward") == "t" + AWKWARD_TEXT


@case("page")
def a_call_is_answered_while_another_waits_for_the_open_dialog(r):
    assert r.answer("while-open") == "tHello z, It's show time!"
    assert r["dialogOpenAfterTheOtherCall"]
    assert r.answer("open") == "t", "the cancelled dialog's call"
    answered = [e["id"] for e in r.events("answer")]
    assert answered.index("while-open") < answered.index("open")


@case("page")
def message_from_another_origin_is_dropped(r):
    assert [e["id"] for e in r.events("noAnswer")] == ["from-elsewhere"]
    assert f"ERR | Blocked request from unauthorized origin: {ELSEWHERE}" in r.stderr_lines(), \
        r["stderr"]


@case("page")
def change_of_the_document_is_notified(r):
    seen = r.events("scriptSeen")
    assert seen, "no script told the page of the change"
    script = seen[0]["script"]
    prefix = "window.__morvelEvents&&window.__morvelEvents.notify("
    assert script.startswith(prefix) and script.endswith(")"), script
    assert json.loads("[" + script[len(prefix):-1] + "]") == ["fileChanged", [r["document"]]]


# Wherever the shell drives a web view, it keeps to WebView2's rules (its
# thread, one deferral a request) and the play runs through.
@case("page", "renderer_fails_while_loading", "browser_fails")
def web_view_is_used_as_webview2_allows(r):
    assert not r.events("failure"), r.events("failure")


@case("renderer_fails_while_loading", name="window_shows")
def window_shows_when_the_renderer_ends_first(r):
    assert r["windowShown"]
    assert not r.events("navigationCompleted")


@case("renderer_fails_while_loading", name="program_goes_on")
def program_goes_on_after_the_renderer_ended(r):
    assert r.answer("after") == "tHello after, It's show time!"
    assert r["status"] == 0, r["stderr"]


@case("browser_fails", name="answered_ends_with_status_minus_1")
def browser_failure_ends_with_status_minus_1(r):
    # Wine hands Linux the low byte of the Windows exit code -1.
    assert r["status"] == 255, r["status"]


# The boxes: run, case, caption, text, buttons, owned by the main window, icon.
for _run, _case, *_box in [
    ("no_runtime", "asks_to_install", "Missing Requirements", RUNTIME_REQUIRED, ["OK", "Cancel"],
     False, False),
    ("runtime_without_version", "asks_to_install", "Missing Requirements", RUNTIME_REQUIRED,
     ["OK", "Cancel"], False, False),
    ("old_runtime", "asks_to_update", "Missing Requirements", RUNTIME_UPDATE, ["OK", "Cancel"],
     False, False),
    ("browser_fails", "box_says_the_process_crashed", "Error", CRASHED, ["OK"], True, True),
]:
    case(_run, name=_case)(box_shows(*_box))


def main(arguments):
    if arguments[:1] == ["list"]:
        for name in RUNS:
            print(name, "-")
            for case in CASES.get(name, {}):
                print(name, case)
        return 0
    results = env("MORVEL_STANDIN_RESULTS")
    if len(arguments) == 2 and arguments[0] == "run":
        record = run(arguments[1], results)
        if record["status"] is None:
            print("the program did not end", file=sys.stderr)
            print(record["stderr"], file=sys.stderr)
            return 1
        return 0
    if len(arguments) == 3 and arguments[0] == "check":
        with open(os.path.join(results, arguments[1] + ".json"), encoding="utf-8") as f:
            record = Record(json.load(f))
        CASES[arguments[1]][arguments[2]](record)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
