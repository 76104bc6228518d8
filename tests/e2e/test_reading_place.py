"""The reading place across a save, in the real app: the block at the reading
line stays where it was, and a reader at the end follows a growing file."""
import harness
from pointer import top_in_column

import pytest


def sections(count):
    return "\n\n".join(f"## Section {n}\n\n" + "\n\n".join(
        f"Section {n}, paragraph {p}." for p in range(6)) for n in range(count))

COLUMN_AT_END = """const c = document.querySelector('.markdown-body');
return c.scrollTop > 0 && c.scrollTop + c.clientHeight >= c.scrollHeight - 1;"""


# A short document shows in one piece; in a long one the reading place lies
# in a piece that the column render shows in a later task.
@pytest.mark.parametrize("count, reading", [(12, 5), (400, 300)], ids=["short", "long"])
def test_a_paragraph_inserted_above_leaves_the_reading_place_where_it_was(
        launch, tmp_path, count, reading):
    body = sections(count)
    path = tmp_path / "notes.md"
    path.write_text(f"# Notes\n\n{body}\n")
    app = launch(path)
    app.wait_for_text(f"Section {count - 1}, paragraph 5.", timeout=30)
    app.script(f"""const c = document.querySelector('.markdown-body');
        c.scrollTop = document.getElementById('section-{reading}').offsetTop - c.offsetTop - 40;""")
    before = top_in_column(app, f"#section-{reading}")

    path.write_text(f"# Notes\n\nA new paragraph.\n\nAnd one more.\n\n{body}\n\nThe end.\n")
    app.wait_for_text("The end.", timeout=30)
    harness.wait_until(lambda: abs(top_in_column(app, f"#section-{reading}") - before) <= 1, 10,
                       message=f"section {reading} back at its distance from the top")


def test_a_reader_at_the_end_follows_a_growing_file(launch, tmp_path):
    path = tmp_path / "log.md"
    lines = [f"Line {n} of the log." for n in range(80)]
    path.write_text("\n\n".join(lines) + "\n")
    app = launch(path)
    app.wait_for_text("Line 79 of the log.")
    app.script("const c = document.querySelector('.markdown-body'); c.scrollTop = c.scrollHeight")
    assert app.script(COLUMN_AT_END)

    with path.open("a") as log:
        log.write("\n" + "\n\n".join(f"Line {n} of the log." for n in range(80, 100)) + "\n")
    app.wait_for_text("Line 99 of the log.")
    harness.wait_until(lambda: app.script(COLUMN_AT_END), 5, message="the column at its end")


def test_diagrams_drawn_again_above_the_reader_leave_the_reading_place_where_it_was(
        launch, tmp_path):
    """A save above the document's diagrams renders them again from their
    sources, each far shorter than its drawing; the block being read stays
    where it was once they are drawn."""
    diagram = "```mermaid\ngraph TD\n  A --> B\n  B --> C\n  C --> D\n```\n\n"
    body = diagram * 3 + sections(40)
    path = tmp_path / "notes.md"
    path.write_text(f"# Notes\n\n{body}\n")
    app = launch(path)
    drawn = "return document.querySelectorAll('.markdown-body div.language-mermaid svg').length"
    harness.wait_until(lambda: app.script(drawn) == 3, 60, interval=0.2, message="3 diagrams drawn")
    app.script("""const c = document.querySelector('.markdown-body');
        c.scrollTop += document.getElementById('section-30').getBoundingClientRect().top
                     - c.getBoundingClientRect().top - 40;""")
    before = top_in_column(app, "#section-30")
    drawings = sum("mermaid 渲染成功" in line for line in app.console())

    path.write_text(f"# Notes\n\nA new paragraph.\n\n{body}\n")
    harness.wait_until(
        lambda: sum("mermaid 渲染成功" in line for line in app.console()) == drawings + 3
        and app.script(drawn) == 3, 60, interval=0.2, message="the 3 diagrams drawn again")
    assert abs(top_in_column(app, "#section-30") - before) <= 1
