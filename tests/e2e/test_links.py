"""Links of the document in the real app, clicked with the X mouse: fragments
scroll the content column, file names in the text stay text."""
import time

import pytest

from pointer import click, column_scroll, wait_at_column_top

FILLER = "\n\n".join(f"Paragraph {i} of filler text." for i in range(40))


@pytest.fixture
def linked_document(tmp_path):
    path = tmp_path / "guide.md"
    path.write_text(
        "# Guide\n\n"
        "[to install](#安装) · <a id=raw href=\"#usage\">raw usage</a> · "
        "[nowhere](#missing) · see README.md\n\n"
        f"{FILLER}\n\n## 安装\n\n{FILLER}\n\n## Usage\n\n{FILLER}\n")
    return path


def window_and_page_unmoved(app) -> bool:
    return app.script("""return scrollX === 0 && scrollY === 0
        && document.scrollingElement.scrollTop === 0 && location.hash === ''""")


def test_fragment_links_scroll_the_column_like_a_contents_entry(launch, linked_document):
    app = launch(linked_document)
    app.wait_for_text("Paragraph 39")
    heading = "h2[id='%E5%AE%89%E8%A3%85']"
    assert app.script("return document.querySelector(arguments[0]).getAttribute('href')",
                      "a[href^='#%E5']:not(.header-anchor)") == "#%E5%AE%89%E8%A3%85"

    click(app, "a[href='#%E5%AE%89%E8%A3%85']:not(.header-anchor)")
    wait_at_column_top(app, heading)
    assert window_and_page_unmoved(app)

    # A raw HTML link, back at the top of the column.
    app.script("document.querySelector('.markdown-body').scrollTop = 0")
    click(app, "#raw")
    wait_at_column_top(app, "#usage")
    assert window_and_page_unmoved(app)

    # A fragment without an element does nothing.
    app.script("document.querySelector('.markdown-body').scrollTop = 0")
    click(app, "a[href='#missing']")
    time.sleep(2)  # longer than a smooth scroll takes to start here
    assert column_scroll(app) == 0
    assert window_and_page_unmoved(app)


def test_a_bare_file_name_stays_text(launch, linked_document):
    app = launch(linked_document)
    app.wait_for_text("see README.md")
    assert app.script("""return [...document.querySelectorAll('.markdown-body a')]
        .every((a) => !a.textContent.includes('README'))""")
