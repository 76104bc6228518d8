"""Reopening a document where it was left: the place is kept in the web
view's own data when the window closes, and the next start on the same
file shows the same section where it was; a file changed so much that the
block is gone opens at its top."""
import subprocess

import harness
from pointer import key, top_in_column

COLUMN_TOP = "return document.querySelector('.markdown-body').scrollTop"


def sections(count, words="Text", heading="Section"):
    return "\n\n".join(f"## {heading} {n}\n\n" + "\n\n".join(
        f"{words} of section {n}, paragraph {p}." for p in range(6)) for n in range(count))


def read_and_close(launch, path, data, scroll_to=None):
    """Starts the app on `path` with the web view's data in `data`, scrolls
    the section `scroll_to` near the top, closes the window with Ctrl+W."""
    app = launch(path, env={"XDG_DATA_HOME": str(data)})
    app.wait_for_document()
    top = None
    if scroll_to is not None:
        app.script(f"""const c = document.querySelector('.markdown-body');
            c.scrollTop = document.getElementById('section-{scroll_to}').offsetTop - c.offsetTop - 30;""")
        top = top_in_column(app, f"#section-{scroll_to}")
    pid = int(subprocess.run(["pgrep", "-P", str(app.driver_process.pid)], capture_output=True,
                             text=True).stdout.split()[0])
    # The reader stops; then the window closes like any close.
    harness.wait_until(lambda: app.script(
        "return (localStorage.getItem('morvel:reading-places') || '').includes(arguments[0])",
        str(path)), 5, message="the place kept")
    key(app, "ctrl+w")
    harness.wait_until(lambda: subprocess.run(["kill", "-0", str(pid)],
                                              capture_output=True).returncode != 0, 15,
                       message="the app ended by Ctrl+W")
    return top


def test_the_next_start_shows_the_section_where_it_was_left(launch, tmp_path):
    path = tmp_path / "long.md"
    path.write_text(f"# Long\n\n{sections(40)}\n")
    data = tmp_path / "shared-data"
    left = read_and_close(launch, path, data, scroll_to=22)

    app = launch(path, env={"XDG_DATA_HOME": str(data)})
    app.wait_for_document()
    harness.wait_until(lambda: abs(top_in_column(app, "#section-22") - left) <= 1, 10,
                       message="section 22 where it was left")


def test_a_file_whose_block_is_gone_opens_at_its_top(launch, tmp_path):
    path = tmp_path / "long.md"
    path.write_text(f"# Long\n\n{sections(40)}\n")
    data = tmp_path / "shared-data"
    read_and_close(launch, path, data, scroll_to=22)

    # Every block's text changed: the top.
    path.write_text(f"# Long\n\n{sections(40, 'Other words', 'Part')}\n")
    app = launch(path, env={"XDG_DATA_HOME": str(data)})
    app.wait_for_document()
    assert app.script(COLUMN_TOP) == 0

