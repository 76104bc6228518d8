"""The reading tools with real keys (xdotool) in the real app: zooming keeps
the block at the reading line and shows the level for a moment; find counts
and visits the document's matches only, never the contents', with the
current one highlighted apart; a large document answers the find bar at once
and shows its contents while it is still coming in."""
import re
import sys
import time

import harness
import pointer
from test_menu import a11y_app, focus_page, xdotool
from test_reading_comfort import find_entry, window_widgets

sys.path.insert(0, str(harness.REPO / "bench" / "render"))
from make_document import document  # noqa: E402

COLUMN = "document.querySelector('.markdown-body')"


def sections(count: int) -> str:
    return "# Sections\n\n" + "".join(
        f"## Section {n}\n\n" + "\n\n".join(f"Line {n}.{k} of the section's text." for k in range(6))
        + "\n\n" for n in range(count))


def top_of(app, selector: str) -> float:
    return pointer.top_in_column(app, selector)


def zoom_shown(app):
    """The indicator's text while it shows, and whether it lies outside the column."""
    return app.script("""const shown = document.querySelector('.zoom-indicator');
        if (!shown || shown.hidden) return null;
        return [shown.textContent, !document.querySelector('.markdown-body').contains(shown)];""")


def test_zoom_keeps_the_block_at_the_reading_line_and_shows_the_level(launch, display, tmp_path):
    doc = tmp_path / "zoom.md"
    doc.write_text(sections(60))
    app = launch(doc)
    app.wait_for_text("Line 59.5")
    focus_page(display, app)
    # The reader reads section 30: its heading a little below the column's top.
    app.script(f"const c = {COLUMN}; c.scrollTop += "
               "document.getElementById('section-30').getBoundingClientRect().top"
               " - c.getBoundingClientRect().top - 40")
    before = top_of(app, "#section-30")
    assert abs(before - 40) <= 1

    for keys, label in (("ctrl+plus", "110 %"), ("ctrl+plus", "125 %"), ("ctrl+minus", "110 %"),
                        ("ctrl+0", "100 %"), ("ctrl+minus", "90 %")):
        width = app.script("return innerWidth")
        xdotool(display, "key", keys)
        harness.wait_until(lambda: app.script("return innerWidth") != width, 5,
                           message=f"{keys} zooming")
        harness.wait_until(lambda: zoom_shown(app) == [label, True], 5, 0.05,
                           f"the indicator saying {label} (says {zoom_shown(app)})")
        assert abs(top_of(app, "#section-30") - before) <= 2, keys

    # The wheel with Ctrl zooms the same way.
    window = app.window_id()
    xdotool(display, "mousemove", "--window", window, "700", "400")
    width = app.script("return innerWidth")
    xdotool(display, "keydown", "ctrl", "click", "4", "keyup", "ctrl")
    harness.wait_until(lambda: app.script("return innerWidth") < width, 5,
                       message="Ctrl+wheel zooming in")
    harness.wait_until(lambda: zoom_shown(app) == ["100 %", True], 5, 0.05, "100 % shown")
    assert abs(top_of(app, "#section-30") - before) <= 2

    # The level shows for a moment only.
    harness.wait_until(lambda: zoom_shown(app) is None, 3, 0.1, "the indicator gone")


def find_label(a11y):
    return next((n.name for n in window_widgets(a11y) if n.roleName == "label" and n.showing
                 and re.fullmatch(r"(\d+ / \d+)?…?", n.name or "") and n.name), None)


def wait_label(a11y, expected: str):
    return harness.wait_until(lambda: find_label(a11y) == expected, 10, 0.1,
                              f"the find bar showing {expected!r} (has {find_label(a11y)!r})")


CURRENT_MATCH = f"""
const current = CSS.highlights.get('morvel-find-current');
const others = CSS.highlights.get('morvel-find-match');
const [range] = current ? [...current] : [];
if (!range) return null;
const live = new Range();
live.setStart(range.startContainer, range.startOffset);
live.setEnd(range.endContainer, range.endOffset);
const box = live.getBoundingClientRect();
const column = {COLUMN}.getBoundingClientRect();
return {{ text: live.toString(), selected: getSelection().toString(),
          inColumn: {COLUMN}.contains(range.startContainer),
          inView: box.top >= column.top && box.bottom <= column.bottom,
          others: others.size }};"""


def test_find_counts_and_visits_the_documents_matches_only(launch, display, tmp_path):
    doc = tmp_path / "find.md"
    doc.write_text(sections(40))
    app = launch(doc)
    app.wait_for_text("Line 39.5")
    a11y = a11y_app(app)
    focus_page(display, app)
    xdotool(display, "key", "ctrl+f")
    entry = find_entry(a11y)
    # Each heading's words are in the contents too; they count once.
    entry.text = "Section 3"
    harness.wait_until(lambda: entry.text == "Section 3", 5, message="the text entered")
    wait_label(a11y, "1 / 11")  # Section 3 and Section 30 to 39
    tops = []
    for step in range(2, 12):
        xdotool(display, "key", "Return")
        wait_label(a11y, f"{step} / 11")
        shown = app.script(CURRENT_MATCH)
        assert shown["text"] == shown["selected"] == "Section 3"
        assert shown["inColumn"] and shown["inView"], step
        assert shown["others"] == 10
        tops.append(pointer.column_scroll(app))
    # Every step to a match far down moved the view.
    assert tops[-1] > tops[0] and len(set(tops)) > 5
    xdotool(display, "key", "Return")
    wait_label(a11y, "1 / 11")

    # Closing the bar takes the highlights away and leaves the last match selected.
    xdotool(display, "key", "Escape")
    harness.wait_until(lambda: find_label(a11y) is None, 5, 0.2, "the find bar closed")
    harness.wait_until(lambda: app.script("return CSS.highlights.size") == 0, 5,
                       message="the highlights gone")
    assert app.script("return getSelection().toString()") == "Section 3"


def find_bar_widgets(app, display, a11y):
    """The find bar's entry and position label, found while the document is
    small: asking the window's widgets again under a large document makes
    the web view build the page's whole accessible tree first."""
    focus_page(display, app)
    xdotool(display, "key", "ctrl+f")
    entry = find_entry(a11y)
    entry.text = "Waiting"
    counted = harness.wait_until(lambda: re.fullmatch(r"1 / \d+", find_label(a11y) or ""), 10,
                                 0.1, "the first count")[0]
    label = next(n for n in window_widgets(a11y) if n.roleName == "label" and n.name == counted)
    xdotool(display, "key", "Escape")
    harness.wait_until(lambda: not label.showing, 5, 0.1, "the find bar closed")
    return entry, label


def test_a_large_document_answers_the_find_bar_and_shows_its_contents_while_it_comes_in(
        launch, display, tmp_path):
    doc = tmp_path / "large.md"
    doc.write_text("# Waiting\n")
    app = launch(doc)
    app.wait_for_text("Waiting")
    app.script("console.info = () => {};")
    entry, label = find_bar_widgets(app, display, a11y_app(app))
    text = document(1_500_000, formulas=0)
    headings = text.count("## Section ")
    started = app.script("return performance.now()")
    doc.write_text(text)
    # Entries show while the render is still on its way, then all of them.
    progress = """const [shown] = performance.getEntriesByName('morvel:document-shown');
        return [document.querySelectorAll('.toc-link').length,
                !!shown && shown.startTime > arguments[0]];"""
    entries, done = harness.wait_until(
        lambda: (lambda seen: seen[0] > 1 and seen)(app.script(progress, started)), 120, 0.1,
        "the first entries of the large document")
    assert not done and entries < headings
    # Clicking one of them goes to its heading while the rest comes in.
    anchor = app.script("const links = document.querySelectorAll('.toc-link');"
                        "return links[links.length - 1].getAttribute('href').slice(1)")
    app.driver.find_element("css selector", f'.toc-link[href="#{anchor}"]').click()
    harness.wait_until(lambda: abs(top_of(app, f'[id="{anchor}"]')) < 5, 10, 0.1,
                       "the clicked heading at the column's top")
    harness.wait_until(lambda: app.script(progress, started)[1], 300, 0.5, "the whole document")
    harness.wait_until(lambda: app.script(progress, started)[0] == headings + 1, 30, 0.2,
                       "every entry")

    # The find bar answers at once and counts each heading once.
    focus_page(display, app)
    xdotool(display, "key", "ctrl+f")
    harness.wait_until(lambda: label.showing, 5, 0.1, "the find bar open")
    asked = time.monotonic()
    entry.text = "Section"
    harness.wait_until(lambda: re.match(r"1 / \d+", label.name), 10, 0.05, "the first match")
    assert time.monotonic() - asked < 3
    harness.wait_until(lambda: label.name == f"1 / {headings}", 30, 0.1,
                       f"the whole count (the bar says {label.name!r})")
