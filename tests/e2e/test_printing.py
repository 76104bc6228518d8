"""Printing in the real app: Ctrl+P opens the desktop's print dialog (read
through accessibility); under automation a PDF path takes the print without
a dialog, and its text (pdftotext) shows what was printed: the whole
document with its diagram, without the contents column, no block cut across
two pages where it fits on one."""
import re
import shutil
import subprocess

import pytest

import harness
from pointer import focus_window, xdotool
from test_menu import a11y_app, dialogs, wait_dialog, wait_no_dialog

CODE_LINES = [f"long code line {n:03}: value = compute({n}) + offset" for n in range(90)]
# Blocks that fit on a page, each after a paragraph of another length, so
# that without the print style some would straddle a page's foot.
SHORT_BLOCKS = [
    "Paragraph before block {0}. ".format(n) * (3 + 5 * n) + "\n\n```text\n"
    + "\n".join(f"block {n} line {i}" for i in range(18)) + "\n```"
    for n in range(8)
]
DOCUMENT = "\n\n".join([
    "# Printed document",
    "Opening paragraph with a [link](https://example.com/).",
    "```mermaid\ngraph TD\n  Alpha --> Bravo\n  Bravo --> Charlie\n```",
    "## The table",
    "| Name | Value |\n|---|---|\n" + "\n".join(f"| row {n} | {n * n} |" for n in range(12)),
    "## The long code",
    "```python\n" + "\n".join(CODE_LINES) + "\n```",
    "## Short blocks",
    *SHORT_BLOCKS,
    "Closing paragraph.",
]) + "\n"


def pdf_pages(path) -> list[str]:
    text = subprocess.run(["pdftotext", "-layout", str(path), "-"], check=True,
                          capture_output=True, text=True).stdout
    return [page for page in text.split("\f") if page.strip()]


@pytest.mark.skipif(shutil.which("pdftotext") is None, reason="pdftotext (poppler-utils)")
def test_ctrl_p_prints_the_whole_document_to_a_pdf(launch, tmp_path):
    path = tmp_path / "printed.md"
    path.write_text(DOCUMENT)
    pdf = tmp_path / "out.pdf"
    app = launch(path, env={"MORVEL_PRINT_TO_FILE": str(pdf)})
    app.wait_for_text("Printed document")
    # At once, while the diagram may still be drawn: the print waits for it.
    focus_window(app)
    xdotool(app.display, "key", "ctrl+p")
    harness.wait_until(lambda: f"printed: {pdf}" in app.output(), 60,
                       message="the print finished")
    harness.wait_until(lambda: pdf.exists() and pdf.stat().st_size > 0, 10,
                       message="the PDF written")

    pages = pdf_pages(pdf)
    whole = "\n".join(pages)
    assert "Printed document" in whole and "Closing paragraph." in whole
    for label in ("Alpha", "Bravo", "Charlie"):
        assert label in whole, f"the diagram's label {label} printed"
    assert "graph TD" not in whole, "the diagram printed as its source"
    assert "目录" not in whole, "the contents column printed"
    assert "row 11" in whole
    assert "复制" not in whole, "the copy button printed"
    for line in CODE_LINES:
        assert sum(line in page for page in pages) == 1, f"{line!r} whole on one page"
    for n in range(8):
        holding = [i for i, page in enumerate(pages) if f"block {n} line " in page]
        assert len(holding) == 1, f"block {n} on one page, not on {holding}"
    # The screen keeps its layout after the print.
    assert app.script("""return getComputedStyle(document.querySelector('#app > div')).display""") == "flex"


def test_ctrl_p_opens_the_print_dialog(launch, display, tmp_path):
    path = tmp_path / "printed.md"
    path.write_text("# To print\n\nText.\n")
    app = launch(path)
    app.wait_for_text("To print")
    a11y = a11y_app(app)
    focus_window(app)
    xdotool(display, "key", "ctrl+p")
    dialog = wait_dialog(a11y, "Print", timeout=20)
    dialog.findChild(lambda n: n.roleName == "push button" and n.name == "Cancel").doActionNamed(
        "click")
    wait_no_dialog(a11y, "Print")
    assert not dialogs(a11y, "Print")
    assert app.call("Greet", "after the dialog")["ok"]


@pytest.mark.skipif(shutil.which("pdftotext") is None, reason="pdftotext (poppler-utils)")
def test_a_document_still_coming_in_is_printed_whole(launch, tmp_path):
    # Parts of different lengths, so that some headings fall near a page's foot.
    body = "\n\n".join(f"## Part {n}\n\nThe text of part {n}, long enough to fill a line or two "
                       f"of the printed page with words." + " More words." * (n % 7 * 6)
                       for n in range(400))
    path = tmp_path / "long.md"
    path.write_text(f"# Long document\n\n{body}\n\n```mermaid\ngraph TD\n  Last --> Diagram\n```\n\n"
                    "The final words.\n")
    pdf = tmp_path / "long.pdf"
    app = launch(path, env={"MORVEL_PRINT_TO_FILE": str(pdf)})
    app.wait_for_text("Long document")
    focus_window(app)
    xdotool(app.display, "key", "ctrl+p")
    harness.wait_until(lambda: f"printed: {pdf}" in app.output(), 90,
                       message="the print finished")
    pages = pdf_pages(pdf)
    whole = "\n".join(pages)
    assert "The text of part 399" in whole and "The final words." in whole
    # Each heading on the page of the text it heads.
    for number, page in enumerate(pages):
        last = [line.strip() for line in page.splitlines() if line.strip()][-1]
        assert not re.fullmatch(r"Part \d+", last), f"page {number + 1} ends with {last!r}"
    assert "Diagram" in whole and "graph TD" not in whole
