"""The contents column in the real app: two levels of entries, a click that
scrolls the content column, the mark that follows the reading position, and
what a reload does to both."""
import pytest

from harness import wait_until

# (level, Markdown heading text, id, title shown in the contents)
HEADINGS = [
    (1, "快速开始", "%E5%BF%AB%E9%80%9F%E5%BC%80%E5%A7%8B", "快速开始"),
    (2, "安装", "%E5%AE%89%E8%A3%85", "安装"),
    (3, "系统要求", "%E7%B3%BB%E7%BB%9F%E8%A6%81%E6%B1%82", None),
    (2, "Usage", "usage", "Usage"),
    (2, "Usage", "usage-1", "Usage"),
    (1, "API reference", "api-reference", "API reference"),
    (2, "`render()` *options*", "render()-options", "render() options"),
    (2, "Area $\\pi r^2$", "area", None),  # the formula's typeset characters
    (4, "Deep", "deep", None),
    (1, "常见问题", "%E5%B8%B8%E8%A7%81%E9%97%AE%E9%A2%98", "常见问题"),
] + [
    (1 + n % 2, f"第 {n} 章 Chapter {n}", f"%E7%AC%AC-{n}-%E7%AB%A0-chapter-{n}",
     f"第 {n} 章 Chapter {n}")
    for n in range(1, 31)
]

PARAGRAPH = ("这是一个用于测试目录和阅读位置的段落。 A paragraph that makes the section long "
             "enough to scroll, in two scripts. ") * 3


def long_document() -> str:
    return "".join(f"{'#' * level} {text}\n\n" + f"{PARAGRAPH}\n\n" * 6
                   for level, text, _, _ in HEADINGS)


# The contents as drawn: [(title, href, [(title, href)...])...], the mark, and geometry.
CONTENTS = """
const column = document.querySelector('.markdown-body').previousElementSibling;
const entry = (li) => [li.querySelector('.toc-link').textContent, li.querySelector('.toc-link').getAttribute('href')];
const list = column.querySelector('.toc-list');
return {
  entries: list ? [...list.children].map((li) => [...entry(li),
      [...li.querySelectorAll('.toc-sublist > .toc-item')].map(entry)]) : [],
  marked: [...column.querySelectorAll('.toc-link.active')].map((a) => a.textContent),
  header: column.querySelector('.toc-header')?.textContent ?? null,
  width: column.getBoundingClientRect().width,
  children: column.children.length,
  text: column.textContent,
};"""

GEOMETRY = """
const content = document.querySelector('.markdown-body');
const contents = content.previousElementSibling;
const heading = arguments[0] && document.getElementById(arguments[0]);
return {
  scrollTop: content.scrollTop,
  maxScroll: content.scrollHeight - content.clientHeight,
  headingBelowTop: heading ? heading.getBoundingClientRect().top - content.getBoundingClientRect().top : null,
  offsetTop: heading ? heading.offsetTop : null,
  window: [scrollX, scrollY],
  contentsScroll: contents.scrollTop,
  contentsTop: contents.getBoundingClientRect().top,
};"""


def contents(app):
    return app.script(CONTENTS)


def geometry(app, anchor=None):
    return app.script(GEOMETRY, anchor)


def marked(app):
    return contents(app)["marked"]


def scroll_content(app, top):
    app.script("document.querySelector('.markdown-body').scrollTop = arguments[0]", top)


def wait_for_mark(app, expected):
    return wait_until(lambda: marked(app) == expected, 10, message=f"the mark on {expected}")


@pytest.fixture
def document(tmp_path):
    path = tmp_path / "长文档.md"
    path.write_text(long_document(), encoding="utf-8")
    return path


@pytest.fixture
def app(launch, document):
    app = launch(document)
    wait_until(lambda: contents(app)["entries"], 15, message="the contents")
    return app


def expected_entries():
    shown, top = [], None
    for level, _, anchor, title in HEADINGS:
        if level == 1:
            top = [title, f"#{anchor}", []]
            shown.append(top)
        elif level == 2 and title is not None:
            top[2].append([title, f"#{anchor}"])
    return shown


def test_the_contents_show_two_levels_under_their_header(app):
    drawn = contents(app)
    entries = drawn["entries"]
    # The formula heading's title is the typeset formula's characters.
    area = entries[1][2].pop(1)
    assert area[1] == "#area" and area[0].startswith("Area π") and "\\pi" not in area[0]
    expected = expected_entries()
    assert entries == expected
    assert drawn["header"] == "目录" and drawn["width"] == 266 and drawn["marked"] == []
    styles = app.script("""
        const s = (q) => getComputedStyle(document.querySelector(q));
        return [s('.toc-container').backgroundColor, s('.toc-list > .toc-item > .toc-link').fontSize,
                s('.toc-sublist .toc-link').fontSize, s('.toc-header').fontWeight];""")
    assert styles == ["rgb(248, 250, 252)", "14px", "13px", "600"]
    app.screenshot("contents-top")


def test_a_click_scrolls_the_heading_to_the_columns_top_and_nothing_else_moves(app):
    anchor = "%E5%B8%B8%E8%A7%81%E9%97%AE%E9%A2%98"  # 常见问题
    before = geometry(app, anchor)
    app.driver.find_element("css selector", f'.toc-link[href="#{anchor}"]').click()
    wait_until(lambda: abs(geometry(app, anchor)["headingBelowTop"]) <= 3, 10,
               message="the heading at the column's top")
    after = geometry(app, anchor)
    assert after["scrollTop"] > 0
    assert after["window"] == [0, 0] and before["window"] == [0, 0]
    assert after["contentsScroll"] == before["contentsScroll"]
    assert after["contentsTop"] == before["contentsTop"] == 10
    # No navigation: the page's address keeps no fragment.
    assert "#" not in app.driver.current_url
    wait_for_mark(app, ["常见问题"])


def test_a_click_cancels_the_navigation_and_scrolls_smoothly(app):
    # An instant scroll would have moved the column before the click returns.
    clicked = app.script("""
        let prevented = null;
        addEventListener('click', (e) => (prevented = e.defaultPrevented), {once: true});
        const content = document.querySelector('.markdown-body');
        document.querySelector('.toc-link[href="#api-reference"]').click();
        return [prevented, content.scrollTop];""")
    assert clicked == [True, 0]
    wait_until(lambda: abs(geometry(app, "api-reference")["headingBelowTop"]) <= 3, 10,
               message="the heading at the column's top")


def test_a_click_far_down_the_contents_leaves_the_contents_column_where_it_is(app):
    app.script("document.querySelector('.markdown-body').previousElementSibling.scrollTop = 100000")
    before = geometry(app)
    assert before["contentsScroll"] > 0
    last_level, _, anchor, title = HEADINGS[-2]
    app.driver.find_element("css selector", f'.toc-link[href="#{anchor}"]').click()
    wait_until(lambda: abs(geometry(app, anchor)["headingBelowTop"]) <= 3, 10,
               message="the heading at the column's top")
    wait_for_mark(app, [title])
    assert geometry(app)["contentsScroll"] == before["contentsScroll"]


def test_the_mark_follows_the_reading_line_90_pixels_below_the_columns_top(app):
    def heading_top(anchor):
        return geometry(app, anchor)["offsetTop"]

    usage = heading_top("usage")
    # Offset tops count from the page, whose padding puts the column 10 px down.
    assert usage - 10 == pytest.approx(geometry(app, "usage")["headingBelowTop"], abs=1)
    scroll_content(app, usage - 100)
    wait_for_mark(app, ["Usage"])
    assert [t for t, h in contents(app)["entries"][0][2] if t == "Usage"] == ["Usage", "Usage"]
    assert app.script("return document.querySelector('.toc-link.active').getAttribute('href')") == "#usage"
    # One pixel less: the level-3 heading above has the mark, and it has no
    # displayed entry, so no entry is marked.
    scroll_content(app, usage - 101)
    wait_for_mark(app, [])
    scroll_content(app, heading_top("%E5%AE%89%E8%A3%85") - 100)
    wait_for_mark(app, ["安装"])
    scroll_content(app, 0)
    wait_for_mark(app, ["快速开始"])


def test_reading_past_the_visible_entries_brings_the_mark_into_view(app):
    scroll_content(app, 100000)
    wait_for_mark(app, [HEADINGS[-1][3]])
    seen = app.script("""
        const contents = document.querySelector('.markdown-body').previousElementSibling;
        const box = contents.getBoundingClientRect();
        const entry = contents.querySelector('.toc-link.active').getBoundingClientRect();
        return [contents.scrollTop, entry.top >= box.top && entry.bottom <= box.bottom];""")
    assert seen[0] > 0 and seen[1]
    app.screenshot("contents-marked-at-the-end")


def test_a_document_without_headings_leaves_the_column_empty(launch, tmp_path):
    path = tmp_path / "plain.md"
    path.write_text("Just text.\n\n" * 200)
    app = launch(path)
    app.wait_for_text("Just text.")
    scroll_content(app, 500)
    drawn = contents(app)
    assert drawn["children"] == 0 and drawn["text"] == "" and drawn["width"] == 266


def test_a_reload_shows_the_new_contents_at_once_and_the_mark_stays_with_the_reading_place(
        app, document):
    usage = geometry(app, "usage-1")["offsetTop"]
    scroll_content(app, usage - 50)
    wait_for_mark(app, ["Usage"])
    below_top = geometry(app, "usage-1")["headingBelowTop"]

    # The heading at the reading line moves far down in the new text; the
    # reload keeps it at its place in the column, and the mark on it.
    document.write_text("# New top\n\n" + f"{PARAGRAPH}\n\n" * 80 + "## Usage\n\n## Usage\n\n## Other\n\n"
                        + f"{PARAGRAPH}\n\n" * 20, encoding="utf-8")
    wait_until(lambda: contents(app)["entries"] == [
        ["New top", "#new-top", [["Usage", "#usage"], ["Usage", "#usage-1"], ["Other", "#other"]]]],
        10, message="the new contents")
    wait_until(lambda: abs(geometry(app, "usage-1")["headingBelowTop"] - below_top) <= 1, 10,
               message="the heading at its place")
    assert marked(app) == ["Usage"]
    assert app.script("return document.querySelector('.toc-link.active').getAttribute('href')") == "#usage-1"
    scroll_content(app, 0)
    wait_for_mark(app, ["New top"])
