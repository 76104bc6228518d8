"""Live reload: another program changes the open document and the page
follows, however it saves, and keeps up with a long run of fast saves."""
import os
import pathlib
import time

import pytest

from harness import BINARY, wait_until


@pytest.fixture
def document(tmp_path):
    path = tmp_path / "notes.md"
    path.write_text("first text\n")
    return path


def replace(path: pathlib.Path, text: str):
    """Saves as many editors do: a temporary file renamed onto the name."""
    temporary = path.with_name(path.name + ".tmp~")
    temporary.write_text(text)
    os.replace(temporary, path)


def app_process(app) -> int:
    """The pid of the executable that WebKitWebDriver started for `app`."""
    def find():
        for entry in pathlib.Path("/proc").iterdir():
            try:
                parent = int((entry / "stat").read_text().rsplit(")", 1)[1].split()[1])
                if parent == app.driver_process.pid and \
                        os.path.realpath(entry / "exe") == os.path.realpath(BINARY):
                    return int(entry.name)
            except (OSError, ValueError, IndexError):
                continue
        return None
    return wait_until(find, 10, message="the app's process")


def inotify_instances(pid: int, folder: pathlib.Path) -> int:
    """The app's inotify instances that watch `folder`: the document's own
    watcher, whatever else GLib watches for the process (the recent files)."""
    inode = format(os.stat(folder).st_ino, "x")
    count = 0
    for fd in pathlib.Path(f"/proc/{pid}/fd").iterdir():
        try:
            if os.readlink(fd) != "anon_inode:inotify":
                continue
            info = pathlib.Path(f"/proc/{pid}/fdinfo/{fd.name}").read_text()
        except OSError:
            continue
        count += any(f" ino:{inode} " in line for line in info.splitlines()
                     if line.startswith("inotify "))
    return count


@pytest.mark.parametrize("save", [
    pytest.param(lambda path, text: path.write_text(text), id="in place"),
    pytest.param(replace, id="renaming a temporary file"),
    pytest.param(lambda path, text: (path.unlink(), time.sleep(0.2), path.write_text(text)),
                 id="deleted and created again"),
])
def test_the_page_follows_a_save(launch, document, save):
    app = launch(document)
    app.wait_for_text("first text")
    save(document, "second text\n")
    app.wait_for_text("second text")
    assert app.wait_for_console("文件已变更:") == f"LOG 文件已变更: {document}"


def test_a_save_before_a_comment_left_open_at_the_end_shows_and_the_contents_follow(
        launch, document):
    """The column keeps its end, which no node follows, and the render ends:
    the new heading is in the contents column."""
    paragraphs = "\n\n".join(f"Paragraph {n}: {'some prose ' * 185}" for n in range(8))
    comment = "<!-- " + "left open " * 1700 + "\n"
    document.write_text(f"# Notes\n\n{paragraphs}\n\n{comment}")
    app = launch(document)
    app.wait_for_text("Paragraph 7")
    app.wait_for_document()
    document.write_text(f"# Notes\n\n{paragraphs}\n\n## Added part\n\nA NEW PARAGRAPH\n\n{comment}")
    app.wait_for_text("A NEW PARAGRAPH")
    app.wait_for_document()
    wait_until(lambda: app.script(
        "return [...document.querySelectorAll('.toc-link')].map(link => link.textContent)")
        == ["Notes", "Added part"], 10, message="the contents with the new heading")
    assert not [line for line in app.console() if "Keeping the column's nodes failed" in line]


def test_a_path_in_any_spelling_reloads_and_the_event_carries_it(launch, document, tmp_path):
    (tmp_path / "sub").mkdir()
    spelled = "./sub/../notes.md"
    app = launch(spelled, cwd=str(tmp_path))
    app.wait_for_text("first text")
    document.write_text("second text\n")
    app.wait_for_text("second text")
    assert app.wait_for_console("文件已变更:") == f"LOG 文件已变更: {spelled}"


def test_other_files_and_a_move_away_leave_the_page_alone(launch, document, tmp_path):
    app = launch(document)
    app.wait_for_text("first text")
    (tmp_path / "other.md").write_text("another document")
    (tmp_path / "image.png").write_bytes(b"\x89PNG")
    os.rename(document, tmp_path / "moved.md")
    assert "first text" in app.text()
    # The folder's changes arrive in order: once the document moved back
    # under its name is shown, the changes before it were dealt with.
    (tmp_path / "moved.md").write_text("moved back\n")
    os.rename(tmp_path / "moved.md", document)
    app.wait_for_text("moved back")
    assert [line for line in app.console() if "文件已变更:" in line] == [
        f"LOG 文件已变更: {document}"]


def test_a_removed_document_keeps_the_text_until_it_comes_back(launch, document):
    app = launch(document)
    app.wait_for_text("first text")
    document.unlink()
    time.sleep(0.3)
    assert "first text" in app.text()
    document.write_text("back again\n")
    app.wait_for_text("back again")


def test_a_hundred_saves_a_second_for_ten_seconds_end_on_the_final_text(launch, document):
    app = launch(document)
    app.wait_for_text("first text")
    pid = app_process(app)
    assert inotify_instances(pid, document.parent) == 1

    start = time.monotonic()
    saves = 0
    while time.monotonic() - start < 10:
        text = f"save number {saves}\n"
        if saves % 2:
            replace(document, text)
        else:
            document.write_text(text)
        saves += 1
        time.sleep(max(0.0, start + saves / 100 - time.monotonic()))
    document.write_text("the final text\n")

    app.wait_for_text("the final text", timeout=30)
    assert app.text().strip() == "the final text"
    # Quiet again: the text stays, and exactly one watcher is left open.
    time.sleep(1)
    assert app.text().strip() == "the final text"
    assert inotify_instances(pid, document.parent) == 1
