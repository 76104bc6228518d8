"""A document as GitHub shows it, in the real app: its front matter as a table
(and never a contents entry), alerts as call-outs, task lists with check
boxes, and footnotes whose references and back links scroll the column."""
import pytest

from pointer import click, top_in_column
from harness import wait_until

FILLER = "\n\n".join(f"Filler paragraph {i}." for i in range(60))


@pytest.fixture
def app(launch, tmp_path):
    path = tmp_path / "github.md"
    path.write_text(
        "---\ntitle: A GitHub document\ntags: [docs, test]\n---\n\n"
        "# Overview\n\n"
        "> [!NOTE]\n> Useful information.\n\n"
        "> [!WARNING]\n> Critical content.\n\n"
        "- [x] done\n- [ ] open\n  - [ ] nested\n\n"
        f"{FILLER}\n\n"
        "## Details\n\nA claim[^source] and the same source again[^source].\n\n"
        f"{FILLER}\n\n"
        "[^source]: Where the claim comes from.\n")
    app = launch(path)
    app.wait_for_text("Where the claim comes from.")
    return app


def test_front_matter_alerts_and_task_lists_show_as_github_does(app):
    table = app.script("""
        const rows = document.querySelectorAll('.markdown-body table.front-matter tr');
        return [...rows].map((row) => [...row.children].map((cell) => cell.textContent));""")
    assert table == [["title", "A GitHub document"], ["tags", "docs, test"]]
    # Metadata: the first heading of the document is the first entry.
    entries = app.script(
        "return [...document.querySelectorAll('.toc-link')].map((a) => a.textContent.trim())")
    assert entries == ["Overview", "Details"]
    assert app.script("return document.title") != "A GitHub document"
    assert any("/yamlParser-" in path for path in app.page_requests())

    alerts = app.script("""
        return [...document.querySelectorAll('.markdown-body .markdown-alert')].map((alert) => {
          const title = alert.querySelector('.markdown-alert-title');
          const icon = title.querySelector('svg').getBoundingClientRect();
          return [alert.className, title.textContent, getComputedStyle(alert).borderLeftStyle,
                  getComputedStyle(title).color === getComputedStyle(alert).borderLeftColor,
                  icon.width];
        });""")
    assert alerts == [
        ["markdown-alert markdown-alert-note", "Note", "solid", True, 16],
        ["markdown-alert markdown-alert-warning", "Warning", "solid", True, 16],
    ]

    boxes = app.script("""
        return [...document.querySelectorAll('.markdown-body .task-list-item > input')]
          .map((box) => [box.type, box.checked, box.disabled]);""")
    assert boxes == [["checkbox", True, True], ["checkbox", False, True],
                     ["checkbox", False, True]]
    # A click on a box changes nothing.
    click(app, ".task-list-item input:not([checked])")
    assert not app.script("return document.querySelector('.task-list-item input:not([checked])').checked")


def bring_into_view(app, selector: str):
    """Scrolls the column so that the element stands 300 pixels below its top."""
    app.script("""
        const column = document.querySelector('.markdown-body');
        const top = document.querySelector(arguments[0]).getBoundingClientRect().top
                  - column.getBoundingClientRect().top;
        column.scrollTop += top - 300;""", selector)
    wait_until(lambda: abs(top_in_column(app, selector) - 300) <= 1, 5, message=f"{selector} in view")


def reference_at_column_top(app, selector: str):
    """A reference's line at the column's top: the link's box stands a few
    pixels inside its line, which is what the column aligns."""
    wait_until(lambda: 0 <= top_in_column(app, selector) <= 4, 10,
               message=f"{selector} at the column's top")


def note_in_view(app) -> bool:
    """The notes end the document: the column scrolls as far as it can, to
    bring the note to its top, and stops there with the note in view."""
    return app.script("""
        const column = document.querySelector('.markdown-body');
        const top = document.getElementById('fn:1').getBoundingClientRect().top
                  - column.getBoundingClientRect().top;
        const atEnd = Math.abs(column.scrollTop + column.clientHeight - column.scrollHeight) <= 1;
        return Math.abs(top) <= 1 || (atEnd && top > 0 && top < column.clientHeight);""")


def test_a_footnote_reference_scrolls_to_its_note_and_the_back_links_return(app):
    notes = app.script("""
        const section = document.querySelector('.markdown-body section.footnotes');
        return [section.previousElementSibling.tagName,
                [...section.querySelectorAll('li')].map((li) => li.id),
                [...section.querySelectorAll('.footnote-backref')].map((a) => a.getAttribute('href'))];""")
    assert notes == ["HR", ["fn:1"], ["#fnref:1", "#fnref:1:1"]]

    bring_into_view(app, "[id='fnref:1']")
    click(app, "[id='fnref:1']")
    wait_until(lambda: note_in_view(app), 10, message="the note scrolled into view")

    click(app, "[href='#fnref:1:1']")
    reference_at_column_top(app, "[id='fnref:1:1']")

    app.script("document.querySelector('.markdown-body').scrollTop = 1e9")
    wait_until(lambda: note_in_view(app), 5, message="the note in view again")
    click(app, "[href='#fnref:1']")
    reference_at_column_top(app, "[id='fnref:1']")


def test_a_document_without_front_matter_never_fetches_the_yaml_parser(launch, tmp_path):
    path = tmp_path / "plain.md"
    path.write_text("# Plain\n\n---\n\ntitle: not metadata\n\n- [ ] a task\n")
    app = launch(path)
    app.wait_for_text("not metadata")
    assert app.script("return document.querySelectorAll('.markdown-body hr').length") == 1
    assert not any("/yamlParser-" in path for path in app.page_requests())
