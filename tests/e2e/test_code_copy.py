"""The code blocks' copy button in the real app: it shows over a hovered
block, outside the document's markup, and a click puts the block's text on
the desktop's clipboard exactly as written."""
import os
import subprocess

import harness
from pointer import click, focus_window, xdotool

# Trailing blanks and a tab, a prompt, and a last line without a line break
# of its own: what the clipboard must give back.
CODE = "$ make check  \n\tcd build\t\necho done"
DOCUMENT = f"# Copy\n\nSome text.\n\n```sh\n{CODE}\n```\n\n    indented block\n\nThe end.\n"

BUTTON = "body > .code-copy-button"
SHOWN = f"const button = document.querySelector('{BUTTON}'); return !!button && !button.hidden"


def clipboard(display: str) -> str:
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          env={**os.environ, "DISPLAY": display}, timeout=10).stdout.decode()


def hover(app, selector: str):
    wid = focus_window(app)
    x, y = app.script("""
        const box = document.querySelector(arguments[0]).getBoundingClientRect();
        return [Math.round(box.left + box.width / 2),
                Math.round(outerHeight - innerHeight + box.top + box.height / 2)];""", selector)
    xdotool(app.display, "mousemove", "--window", wid, "--sync", str(x), str(y))


def test_a_click_on_the_button_copies_the_block_exactly(launch, tmp_path):
    path = tmp_path / "copy.md"
    path.write_text(DOCUMENT)
    app = launch(path)
    app.wait_for_document()
    markup = app.script("return document.querySelector('.markdown-body').innerHTML")

    hover(app, ".markdown-body pre.hljs")
    harness.wait_until(lambda: app.script(SHOWN), 5, message="the copy button over the block")
    assert app.script("return document.querySelector('.markdown-body').innerHTML") == markup
    click(app, BUTTON)
    harness.wait_until(lambda: clipboard(app.display) == CODE, 5,
                       message="the block's exact text on the clipboard")
    assert app.script(f"return document.querySelector('{BUTTON}').textContent") == "已复制"
    # The keyboard stays on the document.
    assert app.script("return document.activeElement.classList.contains('markdown-body')")

    hover(app, ".markdown-body pre:not(.hljs)")
    harness.wait_until(lambda: app.script(f"return document.querySelector('{BUTTON}').textContent")
                       == "复制", 5, message="the button back to its label on another block")
    click(app, BUTTON)
    harness.wait_until(lambda: clipboard(app.display) == "indented block", 5,
                       message="the indented block's text on the clipboard")


def test_tab_reaches_the_button_and_enter_copies(launch, tmp_path):
    path = tmp_path / "copy.md"
    path.write_text("[a link](#copy)\n\n```\nfirst\n```\n\n[after](#copy)\n")
    app = launch(path)
    app.wait_for_document()
    focus_window(app)
    xdotool(app.display, "key", "Tab", "Tab")
    harness.wait_until(lambda: app.script(
        f"return document.activeElement === document.querySelector('{BUTTON}')"), 5,
        message="the copy button focused by the second Tab")
    xdotool(app.display, "key", "Return")
    harness.wait_until(lambda: clipboard(app.display) == "first", 5,
                       message="the block's text copied by Enter")
    xdotool(app.display, "key", "Tab")
    harness.wait_until(lambda: app.script("return document.activeElement.textContent") == "after",
                       5, message="the link after the block focused")


def test_a_block_that_came_with_a_reload_copies_too(launch, tmp_path):
    path = tmp_path / "copy.md"
    path.write_text("# Copy\n\nNo code yet.\n")
    app = launch(path)
    app.wait_for_document()
    path.write_text("# Copy\n\nNow some code.\n\n```\nafter the save\n```\n")
    app.wait_for_text("after the save")
    hover(app, ".markdown-body pre")
    harness.wait_until(lambda: app.script(SHOWN), 5, message="the copy button over the new block")
    click(app, BUTTON)
    harness.wait_until(lambda: clipboard(app.display) == "after the save", 5,
                       message="the new block's text on the clipboard")
