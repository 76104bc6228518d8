"""The rendered document in the real app: typography, code colours, math
fonts, the two scrolling columns and the asset set served from the executable."""
import json
import pathlib
import re
import time

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

import harness
from harness import wait_until

FIXTURES = pathlib.Path(__file__).parent / "fixtures" / "rendering"
EVERY_CONSTRUCT = FIXTURES / "every-construct.md"

SLATE_200 = "rgb(226, 232, 240)"
SLATE_50 = "rgb(248, 250, 252)"
TRANSPARENT = "rgba(0, 0, 0, 0)"
# What the reset leaves on every element until a rule sets a width.
NO_BORDER = "0px solid rgb(229, 231, 235)"

# Reads the computed style properties of the first element matching a selector.
STYLES_OF = """
const [selector, names] = arguments;
const element = document.querySelector(selector);
if (!element) return null;
const style = getComputedStyle(element);
return Object.fromEntries(names.map((name) => [name, style.getPropertyValue(name)]));
"""


def styles(app, selector, *names):
    found = app.script(STYLES_OF, selector, list(names))
    assert found is not None, f"no element matches {selector}"
    return found


def open_rendered(launch, path):
    app = launch(path)
    app.wait_for_document()
    # Formulas stay invisible until KaTeX's fonts have loaded.
    app.driver.execute_async_script("document.fonts.ready.then(() => arguments[0]())")
    return app


@pytest.fixture
def rendered(launch):
    return open_rendered(launch, EVERY_CONSTRUCT)


HEADINGS = [
    # selector, size, weight, margin above, below, bottom border, colour
    ("h1", "36px", "700", "32px", "16px", f"1px solid {SLATE_200}", "rgb(30, 41, 59)"),
    ("h2", "30px", "600", "30px", "14px", f"1px solid {SLATE_200}", "rgb(30, 41, 59)"),
    ("h3", "24px", "600", "24px", "12px", NO_BORDER, "rgb(30, 41, 59)"),
    ("h4", "20px", "600", "20px", "10px", NO_BORDER, "rgb(30, 41, 59)"),
    ("h5", "18px", "600", "18px", "8px", NO_BORDER, "rgb(30, 41, 59)"),
    ("h6", "16px", "600", "16px", "8px", NO_BORDER, "rgb(100, 116, 139)"),
]


def test_headings_typography_and_hidden_permalinks(rendered):
    for tag, size, weight, above, below, border, colour in HEADINGS:
        assert styles(rendered, f".markdown-body {tag}", "font-size", "font-weight", "margin-top",
                      "margin-bottom", "border-bottom", "color") == {
            "font-size": size, "font-weight": weight, "margin-top": above, "margin-bottom": below,
            "border-bottom": border, "color": colour}, tag
    anchors = rendered.script("""
        return [...document.querySelectorAll('.markdown-body .header-anchor')].map((a) =>
          ({href: a.getAttribute('href'), target: a.target, rel: a.rel, boxes: a.getClientRects().length}));""")
    assert len(anchors) == 8
    assert all(a["boxes"] == 0 and a["target"] == "_blank" and a["rel"] == "noopener noreferrer"
               for a in anchors)
    assert anchors[0]["href"] == "#rendering-check"
    h1 = rendered.driver.find_element(By.CSS_SELECTOR, ".markdown-body h1")
    assert h1.text == "Rendering check"
    assert h1.get_attribute("tabindex") == "-1"


def test_text_links_lists_and_quotes(rendered):
    column = styles(rendered, ".markdown-body", "line-height", "color", "font-family")
    assert column["color"] == "rgb(30, 41, 59)"
    assert column["line-height"] == "28px"
    assert styles(rendered, ".markdown-body p a", "color", "text-decoration-line", "font-weight") == {
        "color": "rgb(59, 130, 246)", "text-decoration-line": "underline", "font-weight": "500"}
    links = rendered.script("""
        return [...document.querySelectorAll('.markdown-body p a')].map((a) =>
          [a.getAttribute('href'), a.target, a.rel]);""")
    assert ["https://example.com", "_blank", "noopener noreferrer"] in links
    assert ["http://www.example.org", "_blank", "noopener noreferrer"] in links
    first = rendered.script("return document.querySelector('.markdown-body p').textContent")
    assert "“curly quotes”, it’s – dashes — and © marks…" in first
    assert styles(rendered, ".markdown-body strong", "font-weight", "color") == {
        "font-weight": "700", "color": "rgb(15, 23, 42)"}
    assert styles(rendered, ".markdown-body s", "text-decoration-line")["text-decoration-line"] == "line-through"
    assert styles(rendered, ".markdown-body ul", "list-style-type", "padding-left", "margin-top") == {
        "list-style-type": "disc", "padding-left": "26px", "margin-top": "20px"}
    assert styles(rendered, ".markdown-body ul ol", "list-style-type", "margin-top") == {
        "list-style-type": "decimal", "margin-top": "8px"}
    assert styles(rendered, ".markdown-body input[type=checkbox]", "margin-right", "accent-color") == {
        "margin-right": "8px", "accent-color": "rgb(59, 130, 246)"}
    assert styles(rendered, ".markdown-body blockquote", "border-left", "padding", "font-style", "color",
                  "background-color", "border-radius", "margin-top") == {
        "border-left": "4px solid rgb(148, 163, 184)", "padding": "16px", "font-style": "italic",
        "color": "rgb(100, 116, 139)", "background-color": SLATE_50,
        "border-radius": "0px 8px 8px 0px", "margin-top": "24px"}
    assert styles(rendered, ".markdown-body hr", "border-top", "border-bottom-width", "margin-top") == {
        "border-top": f"2px solid {SLATE_200}", "border-bottom-width": "0px", "margin-top": "32px"}


# The stacks as the stylesheet declares them.
DECLARED_STACKS = {
    "--morvel-font-column": 'ui-sans-serif, system-ui, -apple-system, BlinkMacSystemFont, '
                            '"Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif',
    "--morvel-font-sans": 'ui-sans-serif, system-ui, sans-serif, "Apple Color Emoji", '
                          '"Segoe UI Emoji", "Segoe UI Symbol", "Noto Color Emoji"',
    "--morvel-font-mono": 'ui-monospace, SFMono-Regular, Menlo, Monaco, Consolas, '
                          '"Liberation Mono", "Courier New", monospace',
}

# For each stack: the stack declared, the stack in use on the root element,
# and whether texts set in several faces come out as wide in both.
COMPARE_STACKS = """
const [declared, faces, sample] = arguments;
const rule = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
  .find((r) => r.selectorText === ':root' && r.style.getPropertyValue('--morvel-font-column'));
const inUse = getComputedStyle(document.documentElement);
const box = document.createElement('div');
box.style.cssText = 'position:absolute;visibility:hidden;white-space:nowrap';
document.body.append(box);
const widthIn = (font) => {
  const line = document.createElement('span');
  line.style.font = font;
  line.textContent = sample;
  box.append(line);
  return line.getBoundingClientRect().width;
};
const result = {};
for (const name of Object.keys(declared)) {
  const used = inUse.getPropertyValue(name).trim();
  const differing = faces.filter((face) =>
    widthIn(`${face} ${rule.style.getPropertyValue(name).trim()}`) !== widthIn(`${face} ${used}`));
  result[name] = {declared: rule.style.getPropertyValue(name).trim(), used, differing};
}
box.remove();
return result;
"""


def test_font_stacks_in_use_choose_the_fonts_the_declared_ones_do(rendered):
    faces = ["16px", "bold 16px", "italic 16px", "600 30px", "bold 36px", "14px", "12px"]
    sample = "Hamburgefonstiv 0123 “quoted” — © ‹mono› ->  漢字 ✓"
    stacks = rendered.script(COMPARE_STACKS, DECLARED_STACKS, faces, sample)
    for name, declared in DECLARED_STACKS.items():
        stack = stacks[name]
        assert stack["declared"] == declared, stacks
        # Only families the engine refuses were left out, and the fonts are the same.
        declared_families = [f.strip() for f in declared.split(",")]
        used_families = [f.strip() for f in stack["used"].split(",")]
        assert [f for f in declared_families if f in used_families] == used_families, stacks
        assert stack["differing"] == [], stacks
    # This machine has none of the families of other systems.
    assert stacks["--morvel-font-column"]["used"] == "Arial, sans-serif", stacks
    assert stacks["--morvel-font-mono"]["used"].startswith('"Liberation Mono"'), stacks
    assert styles(rendered, ".markdown-body", "font-family")["font-family"] == "Arial, sans-serif"


REMEMBERED_VERDICT = "morvel:refused-font-families"
COLUMN_STACK_IN_USE = (
    "return getComputedStyle(document.documentElement).getPropertyValue('--morvel-font-column').trim()")


def test_a_later_start_trims_by_the_remembered_verdict_and_mends_one_that_no_longer_holds(
        display, tmp_path, artifacts):
    home = tmp_path / "home"
    home.mkdir()
    with harness.App(display, home, [str(EVERY_CONSTRUCT)], artifacts=artifacts) as app:
        wait_until(lambda: app.script(COLUMN_STACK_IN_USE) == "Arial, sans-serif", 15,
                   message="the trimmed column stack")
        verdict = json.loads(app.script("return localStorage.getItem(arguments[0])", REMEMBERED_VERDICT))
        assert '"Segoe UI"' in verdict["refused"] and "Arial" not in verdict["refused"], verdict
        # As if the fonts of other systems had all been there when it was probed.
        app.script("localStorage.setItem(arguments[0], arguments[1])", REMEMBERED_VERDICT,
                   json.dumps({"probed": verdict["probed"], "refused": []}))
    with harness.App(display, home, [str(EVERY_CONSTRUCT)], artifacts=artifacts) as app:
        # The engine is asked again once the document is on screen.
        wait_until(lambda: app.script(COLUMN_STACK_IN_USE) == "Arial, sans-serif", 15,
                   message="the stack trimmed again")
        mended = json.loads(app.script("return localStorage.getItem(arguments[0])", REMEMBERED_VERDICT))
        assert mended == verdict


def test_code_boxes_and_token_colours(rendered):
    assert styles(rendered, ".markdown-body p code", "color", "background-color", "font-size",
                  "border-radius", "padding") == {
        "color": "rgb(239, 68, 68)", "background-color": "rgb(241, 245, 249)", "font-size": "14px",
        "border-radius": "4px", "padding": "2px 4px"}
    fenced = styles(rendered, ".markdown-body pre.hljs", "background-color", "border-radius", "padding",
                    "color", "margin-top", "overflow-x")
    assert fenced == {"background-color": "rgb(249, 250, 251)", "border-radius": "6px",
                      "padding": "16px", "color": "rgb(30, 41, 59)", "margin-top": "24px",
                      "overflow-x": "auto"}
    assert styles(rendered, ".markdown-body pre.hljs code", "background-color", "color", "padding") == {
        "background-color": TRANSPARENT, "color": "rgb(30, 41, 59)", "padding": "0px"}
    indented = styles(rendered, ".markdown-body pre:not(.hljs)", "background-color", "padding",
                      "margin-top", "margin-bottom")
    assert indented == {"background-color": TRANSPARENT, "padding": "16px", "margin-top": "24px",
                        "margin-bottom": "24px"}
    for token, colour, extra in [(".hljs-comment", "rgb(160, 161, 167)", ("font-style", "italic")),
                                 (".hljs-keyword", "rgb(166, 38, 164)", None),
                                 (".hljs-string", "rgb(80, 161, 79)", None),
                                 (".hljs-number", "rgb(152, 104, 1)", None),
                                 (".hljs-title", "rgb(64, 120, 242)", None)]:
        found = styles(rendered, f".markdown-body pre.hljs {token}", "color", "font-style")
        assert found["color"] == colour, token
        if extra:
            assert found[extra[0]] == extra[1], token


def test_tables_and_row_hover(rendered):
    assert styles(rendered, ".markdown-body table", "width", "border-collapse", "border-top",
                  "margin-top") == {
        "width": rendered.script("return document.querySelector('.markdown-body').clientWidth - 20 + 'px'"),
        "border-collapse": "collapse", "border-top": f"1px solid {SLATE_200}", "margin-top": "24px"}
    assert styles(rendered, ".markdown-body thead", "background-color")["background-color"] == SLATE_50
    assert styles(rendered, ".markdown-body th", "font-weight", "padding", "text-align", "border-bottom",
                  "border-right") == {
        "font-weight": "600", "padding": "12px 16px", "text-align": "left",
        "border-bottom": f"2px solid {SLATE_200}", "border-right": f"1px solid {SLATE_200}"}
    assert styles(rendered, ".markdown-body th:last-child", "border-right-style")["border-right-style"] == "none"
    assert styles(rendered, ".markdown-body tbody td", "border-bottom", "border-right") == {
        "border-bottom": f"1px solid {SLATE_200}", "border-right": f"1px solid {SLATE_200}"}
    assert styles(rendered, ".markdown-body tbody tr:last-child td", "border-bottom-style") == {
        "border-bottom-style": "none"}

    row = rendered.driver.find_element(By.CSS_SELECTOR, ".markdown-body tbody tr:nth-child(2)")
    cell = row.find_element(By.CSS_SELECTOR, "td")
    rendered.script("arguments[0].scrollIntoView({block: 'center'})", row)
    assert row.value_of_css_property("background-color") == TRANSPARENT
    ActionChains(rendered.driver).move_to_element(cell).perform()
    wait_until(lambda: row.value_of_css_property("background-color") == SLATE_50, 5,
               message="the hover tint of a table row")


def test_math_uses_katex_fonts(rendered):
    inline = styles(rendered, ".markdown-body eq .katex", "font-family", "font-size")
    assert inline["font-family"].startswith("KaTeX_Main")
    loaded = rendered.script("""
        return [...document.fonts].filter((f) => f.status === 'loaded').map((f) => f.family);""")
    assert any("KaTeX_Main" in family for family in loaded)
    assert any("KaTeX_Math" in family for family in loaded)
    assert rendered.script("return document.fonts.check('16px KaTeX_Main')")
    display = styles(rendered, ".markdown-body .katex-display", "margin-top", "margin-left", "padding-top",
                     "overflow-x")
    assert display == {"margin-top": "24px", "margin-left": "0px", "padding-top": "8px", "overflow-x": "auto"}
    # \R is the double-struck R, typeset with the AMS font.
    assert styles(rendered, ".markdown-body .mathbb", "font-family")["font-family"].startswith("KaTeX_AMS")
    numbered = rendered.script("return document.querySelector('.markdown-body section.eqno > span').textContent")
    assert numbered == "(1)"


# Every box of every formula: where it is laid out, and how many boxes
# are positioned.
FORMULA_BOXES = """
const boxes = [...document.querySelectorAll('.markdown-body .katex *')];
return {
  rects: boxes.map((box) => { const r = box.getBoundingClientRect();
    return [r.x, r.y, r.width, r.height].map((v) => Math.round(v * 100) / 100); }),
  positioned: boxes.filter((box) => getComputedStyle(box).position !== 'static').length,
};
"""
# The math library's own positioning of the boxes the page leaves static.
KATEX_POSITIONING = """
const sheet = document.createElement('style');
sheet.textContent = '.katex .base, .katex .vlist, .katex .vlist > span { position: relative !important; }';
document.head.append(sheet);
"""


def column_pixels(app):
    """The content column's pixel rows on the X screen, left of its scroll
    bar, which shows and fades by itself."""
    time.sleep(0.5)
    left = app.script("return Math.ceil(document.querySelector('.markdown-body').getBoundingClientRect().left)")
    width, height, pixels = app.window_pixels()
    rows = [pixels[(y * width + left) * 3:(y * width + width - 24) * 3] for y in range(height)]
    # The column as drawn, not an empty screen.
    assert len(set(rows)) > 20
    return rows


def test_formulas_lay_out_and_draw_as_with_the_math_librarys_own_positioning(launch):
    """The boxes of a formula that the math library positions without moving
    them are static, so that painting does not visit each as a layer of its
    own; every formula is laid out exactly as before and drawn the same but
    for a few anti-aliased pixels."""
    app = open_rendered(launch, FIXTURES / "formulas.md")
    assert app.script("return document.querySelectorAll('.markdown-body .katex-error').length") == 0

    def at_top_and_end():
        screens = []
        for end in (False, True):
            app.script("document.querySelector('.markdown-body').scrollTop = arguments[0]", 10**6 * end)
            screens.append(column_pixels(app))
        app.script("document.querySelector('.markdown-body').scrollTop = 0")
        return screens

    ours, our_screens = app.script(FORMULA_BOXES), at_top_and_end()
    app.script(KATEX_POSITIONING)
    theirs, their_screens = app.script(FORMULA_BOXES), at_top_and_end()
    assert len(ours["rects"]) > 1000
    assert ours["rects"] == theirs["rects"]
    assert ours["positioned"] < theirs["positioned"] / 1.5
    for before, after in zip(our_screens, their_screens):
        differing = sum(a[i:i + 3] != b[i:i + 3] for a, b in zip(before, after)
                        for i in range(0, len(a), 3))
        assert differing <= 20


def test_images_in_one_paragraph_stack_as_blocks(rendered):
    boxes = rendered.script("""
        return [...document.querySelectorAll('.markdown-body p img')].map((img) => {
          const s = getComputedStyle(img), r = img.getBoundingClientRect();
          return {display: s.display, top: r.top, bottom: r.bottom, left: r.left,
                  marginTop: s.marginTop, marginBottom: s.marginBottom, radius: s.borderRadius};
        });""")
    assert len(boxes) == 3
    for upper, lower in zip(boxes, boxes[1:]):
        assert lower["top"] - upper["bottom"] == pytest.approx(24, abs=1)  # margins collapse: 24px
        assert lower["left"] == upper["left"]
    assert all(b["display"] == "block" and b["marginTop"] == "24px" and b["marginBottom"] == "24px"
               and b["radius"] == "8px" for b in boxes)


def test_only_the_columns_scroll_and_wide_content_scrolls_in_its_box(rendered):
    layout = rendered.script("""
        const [root] = document.querySelector('#app').children;
        const [contents, content] = root.children;
        const px = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
        return {
          viewport: [innerWidth, innerHeight],
          page: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
          root: px(root), contents: px(contents), content: px(content),
          contentScroll: [content.scrollWidth, content.clientWidth, content.scrollHeight, content.clientHeight],
        };""")
    width, height = layout["viewport"]
    assert layout["page"] == [width, height]
    assert layout["root"] == [0, 0, width, height]
    assert layout["contents"] == [10, 10, 266, height - 20]
    assert layout["content"] == [10 + 266 + 20, 10, width - 20 - 266 - 20, height - 20]
    assert layout["contentScroll"][2] > layout["contentScroll"][3]

    # Scrolling the content column moves neither the window nor the contents column.
    moved = rendered.script("""
        const content = document.querySelector('.markdown-body');
        content.scrollTop = 1500;
        const contents = content.previousElementSibling;
        return [content.scrollTop, scrollY, scrollX, contents.getBoundingClientRect().top];""")
    assert moved[0] > 0 and moved[1:] == [0, 0, 10]
    rendered.screenshot("every-construct-scrolled")

    # The contents column scrolls on its own too.
    moved = rendered.script("""
        const contents = document.querySelector('.markdown-body').previousElementSibling;
        const filler = document.createElement('div');
        filler.style.height = '5000px';
        contents.appendChild(filler);
        contents.scrollTop = 700;
        const result = [contents.scrollTop, scrollY, document.querySelector('.markdown-body').scrollTop];
        filler.remove();
        return result;""")
    assert moved[0] > 0 and moved[1] == 0 and moved[2] > 0

    wide = rendered.script("""
        const box = (e) => ({scroll: e.scrollWidth, client: e.clientWidth, overflow: getComputedStyle(e).overflowX});
        return {
          code: box(document.querySelectorAll('.markdown-body pre.hljs')[1]),
          formula: box(document.querySelectorAll('.markdown-body .katex-display')[1]),
        };""")
    for name in ("code", "formula"):
        assert wide[name]["scroll"] > wide[name]["client"] and wide[name]["overflow"] == "auto", name
    # A table wider than the column spills into the column, which then scrolls
    # sideways by itself; the window never does.
    table = rendered.script("""
        const content = document.querySelector('.markdown-body');
        const table = content.querySelectorAll('table')[1];
        content.scrollLeft = 400;
        return {table: table.scrollWidth, column: content.clientWidth, scrolled: content.scrollLeft,
                window: [scrollX, document.scrollingElement.scrollWidth, innerWidth]};""")
    assert table["table"] > table["column"]
    assert table["scrolled"] > 0
    assert table["window"][0] == 0 and table["window"][1] == table["window"][2]


def test_screenshot_of_the_document_at_window_size(rendered):
    assert rendered.script("return [outerWidth, outerHeight]")[0] == 1366
    rendered.screenshot("every-construct-top")


def test_asset_set_is_hashed_typed_and_loads_one_script_and_one_stylesheet(rendered):
    head = rendered.script("""
        return [...document.querySelectorAll('script[src], link')].map((e) =>
          [e.tagName, e.getAttribute('src') || e.getAttribute('href'), e.type, e.crossOrigin, e.rel]);""")
    page = [entry for entry in head if entry[1].startswith("/assets/")]
    assert [(tag, re.fullmatch(r"/assets/index-[0-9a-f]{8}\.(js|css)", src) is not None)
            for tag, src, *_ in page] == [("SCRIPT", True), ("LINK", True)]
    assert page[0][2:4] == ["module", "anonymous"] and page[1][4] == "stylesheet"

    fetched = rendered.driver.execute_async_script("""
        const [paths, done] = [arguments[0], arguments[arguments.length - 1]];
        Promise.all(paths.map((p) => fetch(p).then(async (r) => [r.headers.get('content-type'), await r.text()])))
          .then(done, (e) => done(String(e)));""", ["/", page[0][1], page[1][1]])
    assert [kind for kind, _ in fetched] == [
        "text/html; charset=utf-8", "text/javascript; charset=utf-8", "text/css; charset=utf-8"]
    script, stylesheet = fetched[1][1], fetched[2][1]
    # The page script imports nothing statically (a bundle's static imports
    # stand at its top): every other module is fetched on demand.
    assert not re.match(r"\s*import\s*[{*\w\"']", script)
    # Mermaid comes with the script of the frame it draws in, built on its own.
    assert re.search(r"[\"']drawingFrameScript-[0-9a-f]{8}\.js[\"']", script)

    fonts = sorted(set(re.findall(r"url\((/assets/KaTeX_[A-Za-z0-9_-]+-[0-9a-f]{8}\.(?:woff2|woff|ttf))\)", stylesheet)))
    assert len(fonts) == 60
    kinds = rendered.driver.execute_async_script("""
        const [paths, done] = [arguments[0], arguments[arguments.length - 1]];
        Promise.all(paths.map((p) => fetch(p).then((r) => r.headers.get('content-type'))))
          .then(done, (e) => done(String(e)));""",
        [next(f for f in fonts if f.endswith(ext)) for ext in (".woff2", ".woff", ".ttf")])
    assert kinds == ["font/woff2", "font/woff", "font/ttf"]


def test_a_diagram_block_loads_mermaid_on_demand(launch, tmp_path):
    document = tmp_path / "diagram.md"
    document.write_text("# Diagram\n\n```mermaid\ngraph TD\n  A --> B\n```\n", encoding="utf-8")
    app = open_rendered(launch, document)
    app.wait_for_console("查找 mermaid 元素: 1")
    app.wait_for_console("mermaid 渲染成功", 60)
    assert app.script("return document.querySelectorAll('.markdown-body div.language-mermaid > svg').length") == 1
    # The diagram library's module is served from the asset folder and loads
    # as a module; the page reaches it through its drawing frame's script.
    script = app.script("return document.querySelector('script[type=module]').src")
    loaded = app.driver.execute_async_script("""
        const [script, done] = [arguments[0], arguments[arguments.length - 1]];
        const named = (text, pattern) => new URL('./' + text.match(pattern)[0], script);
        fetch(script).then((r) => r.text())
          .then((text) => fetch(named(text, /drawingFrameScript-[0-9a-f]{8}\\.js/))).then((r) => r.text())
          .then((text) => import(named(text, /mermaid\\.core-[0-9a-f]{8}\\.js/)))
          .then((module) => done(Object.keys(module).length), (e) => done(String(e)));""", script)
    assert isinstance(loaded, int) and loaded > 0, loaded


PSEUDO_STYLE = """
const [selector, pseudo] = arguments;
const element = document.querySelector(selector);
if (!element) return null;
const style = getComputedStyle(element, pseudo);
return {sizing: style.boxSizing, border: style.borderTopStyle, content: style.content};
"""


def test_the_reset_reaches_every_pseudo_element_a_document_can_show(launch, tmp_path):
    """Border-box sizing and solid zero-width borders reach math's pseudo-elements
    and, once a document brings its own style sheet, every pseudo-element. A
    paragraph's ::before that nothing can fill is left out, also after a
    diagram (whose drawing holds a sheet of its own) is drawn."""
    document = tmp_path / "pseudo.md"
    document.write_text("# Pseudo\n\nA brace $\\overbrace{ab}$.\n\n"
                        "```mermaid\ngraph TD\n  A --> B\n```\n", encoding="utf-8")
    app = open_rendered(launch, document)
    app.wait_for_console("mermaid 渲染成功", 60)
    wait_until(lambda: app.script("return !!document.querySelector('.language-mermaid > svg > style')"),
               10, message="the drawing in the page")
    reset = {"sizing": "border-box", "border": "solid"}
    arrow = app.script(PSEUDO_STYLE, ".markdown-body .katex .stretchy", "::before")
    assert arrow is not None and arrow["content"] == '""' and arrow.items() >= reset.items()
    assert app.script(PSEUDO_STYLE, ".markdown-body p", "::before")["sizing"] == "content-box"

    document.write_text('<style>.note::before { content: "★"; padding: 0 4px; }</style>\n\n'
                        '# Pseudo\n\n<p class="note">Noted.</p>\n\nPlain.\n', encoding="utf-8")
    wait_until(lambda: app.script("return !!document.querySelector('.markdown-body p.note')"), 15,
               message="the styled document")
    for selector in (".markdown-body p.note", ".markdown-body p:not(.note)", "body"):
        assert app.script(PSEUDO_STYLE, selector, "::before").items() >= reset.items(), selector
