"""Bad files as a user meets them: each is rendered or refused with its error
in the error box, never a crash or a hang, and the app answers afterwards."""
import os
import time

import pytest

from test_menu import a11y_app, dialogs, labels, press_ok, wait_dialog, wait_no_dialog


def reopen(app, path):
    """Opens `path` the way the app opens its start-up file: the page is
    loaded again and reads the initial path."""
    app.call("SetInitialFilePath", str(path))
    app.reload_page()


def responsive(app, timeout=5.0):
    started = time.monotonic()
    assert app.call("Greet", "still here")["ok"]
    return time.monotonic() - started < timeout


def test_a_failed_read_shows_the_error_box_and_keeps_the_console_line(launch, tmp_path):
    missing = tmp_path / "missing.md"
    app = launch(missing)
    error = f"failed to read file: open {missing}: No such file or directory"
    assert app.wait_for_console("加载文件失败:", timeout=60) == f"ERROR 加载文件失败: {error}"
    a11y = a11y_app(app)
    box = wait_dialog(a11y, "错误", timeout=60)
    assert error in labels(box)
    press_ok(box)
    wait_no_dialog(a11y, "错误")
    assert responsive(app)


def test_refused_files_say_why(launch, tmp_path):
    good = tmp_path / "good.md"
    good.write_text("good text")
    folder = tmp_path / "folder.md"
    folder.mkdir()
    fifo = tmp_path / "pipe.md"
    os.mkfifo(fifo)
    sparse = tmp_path / "sparse.md"
    with open(sparse, "wb") as out:
        out.truncate(2 << 30)  # 2 GB that take no disk space
    locked = tmp_path / "locked.md"
    locked.write_text("secret")
    locked.chmod(0)
    cases = {
        folder: f"failed to read file: read {folder}: Is a directory",
        fifo: f"failed to read file: read {fifo}: not a regular file",
        sparse: f"failed to read file: read {sparse}: file too large: "
                "more than 268435456 bytes (256 MiB)",
    }
    if os.geteuid() != 0:  # root reads every file
        cases[locked] = f"failed to read file: open {locked}: Permission denied"

    app = launch(good)
    app.wait_for_text("good text", timeout=60)
    a11y = a11y_app(app)
    for path, error in cases.items():
        reopen(app, path)
        box = wait_dialog(a11y, "错误", timeout=30)
        assert error in labels(box), path
        press_ok(box)
        wait_no_dialog(a11y, "错误")
        assert app.wait_for_console(error)
        assert responsive(app)
    assert app.call("GetCurrentFilePath")["value"] == str(good)


def big_table(size):
    rows = ["| name | value | note |", "|---|---|---|"]
    while sum(len(r) + 1 for r in rows) < size:
        rows.append(f"| row {len(rows)} | {len(rows) * 7} | some text |")
    return "\n".join(rows) + "\n"


RENDERED = {
    "binary": bytes(range(256)) * 64,
    "invalid-utf8": b"caf\xe9 \xc3\x28 \xed\xa0\x80 \xf0\x28\x8c\x28 \xff\xfe\n",
    "single-line": ("word " * (2 * 1024 * 1024)).encode(),
    "nested-quotes": (">" * 100_000 + " deep\n").encode(),
    "formulas": ("$x_{%d}^2$ " * 10_000 % tuple(range(10_000))).encode(),
    "diagram-600-edges": ("```mermaid\ngraph TD\n" +
                          "".join(f"  N{i} --> N{(i * 7 + 1) % 300}\n" for i in range(600)) +
                          "```\n").encode(),
    "table-1mb": big_table(1024 * 1024).encode(),
}


@pytest.mark.parametrize("name", RENDERED)
def test_heavy_and_broken_documents_render(launch, tmp_path, name):
    path = tmp_path / f"{name}.md"
    path.write_bytes(RENDERED[name] + f"\n\nEND-OF-{name}\n".encode())
    app = launch(path)
    started = time.monotonic()
    app.wait_for_text(f"END-OF-{name}", timeout=90)
    rendered_in = time.monotonic() - started
    # The page may still be busy with a heavy document after its text shows
    # (10,000 formulas keep it 5-15 s on a loaded 2-core machine); a hung
    # page never answers.
    assert responsive(app, timeout=30), name
    assert not dialogs(a11y_app(app), "错误")
    print(f"{name}: rendered in {rendered_in:.1f} s")


def test_a_file_that_grows_while_it_is_read(launch, tmp_path):
    path = tmp_path / "growing.md"
    path.write_text("# Growing\n\n")
    app = launch(path)
    app.wait_for_text("Growing", timeout=60)
    # Appends for two seconds while the page reads the file over and over.
    with open(path, "a") as out:
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            out.write("more text\n" * 1000)
            out.flush()
            app.call("ReadMarkdown", str(path))
    out_size = path.stat().st_size
    result = app.call("ReadMarkdown", str(path))
    assert result["ok"] and len(result["value"]) == out_size
    assert responsive(app)
