"""The reading place across a save, in the real app: the block at the reading
line stays where it was, and a reader at the end follows a growing file."""
import harness
from pointer import top_in_column

SECTIONS = "\n\n".join(f"## Section {n}\n\n" + "\n\n".join(
    f"Section {n}, paragraph {p}." for p in range(6)) for n in range(12))

COLUMN_AT_END = """const c = document.querySelector('.markdown-body');
return c.scrollTop > 0 && c.scrollTop + c.clientHeight >= c.scrollHeight - 1;"""


def test_a_paragraph_inserted_above_leaves_the_reading_place_where_it_was(launch, tmp_path):
    path = tmp_path / "notes.md"
    path.write_text(f"# Notes\n\n{SECTIONS}\n")
    app = launch(path)
    app.wait_for_text("Section 11, paragraph 5.")
    app.script("""const c = document.querySelector('.markdown-body');
        c.scrollTop = document.getElementById('section-5').offsetTop - c.offsetTop - 40;""")
    before = top_in_column(app, "#section-5")

    path.write_text(f"# Notes\n\nA new paragraph.\n\nAnd one more.\n\n{SECTIONS}\n")
    app.wait_for_text("A new paragraph.")
    harness.wait_until(lambda: abs(top_in_column(app, "#section-5") - before) <= 1, 5,
                       message="section 5 back at its distance from the top")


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
