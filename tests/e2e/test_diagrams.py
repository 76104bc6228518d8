"""Mermaid diagrams in the real app: every kind draws in place of its source,
failures stay as source, diagram code loads only when a document needs it,
and a save during a slow diagram pass ends with the new document's drawings."""
import re
import time

from diagram_samples import KINDS, fence
from harness import wait_until

TWIN = "graph LR\n  Same --> Twin"
LONG = "graph TD\n" + "A --> B\n" * 7500  # 60,009 characters

# Every diagram drawn in the column: the box, what it holds and its drawing.
DRAWINGS = """
const describe = (box) => {
  if (!box) return null;
  if (box.tagName === 'PRE') {
    const code = box.firstElementChild;
    return {tag: 'PRE', codeClass: code.className, text: code.textContent};
  }
  const svg = box.firstElementChild, size = svg.getBoundingClientRect();
  const visible = [...svg.querySelectorAll('path, rect, circle, ellipse, line, polygon, polyline, text')]
    .filter((e) => { const r = e.getBoundingClientRect(); return r.width > 0 || r.height > 0; });
  return {tag: box.tagName, className: box.className, children: box.children.length,
          svg: svg.tagName.toLowerCase(), id: svg.id, width: size.width, height: size.height,
          shapes: visible.length, text: svg.textContent,
          pinkBoxes: [...svg.querySelectorAll('*')].filter(
            (e) => getComputedStyle(e).fill === 'rgb(255, 170, 170)').length};
};
const sections = {};
for (const heading of document.querySelectorAll('.markdown-body h2')) {
  let box = heading.nextElementSibling;
  if (box.tagName === 'UL' || box.tagName === 'BLOCKQUOTE') {
    box = box.querySelector(':scope > li > div, :scope > div, :scope > li > pre, :scope > pre');
  }
  sections[heading.textContent.replace('#', '').trim()] = describe(box);
}
return sections;
"""


BROKEN = "graph TD\n  A --> --> B("
CAPITAL = "graph TD\n  A --> B"


def every_kind_document():
    parts = ["# Diagrams\n"]
    for name, text in KINDS:
        parts.append(f"## {name}\n\n{fence(text)}")
    parts += [
        f"## twin 1\n\n{fence(TWIN)}", f"## twin 2\n\n{fence(TWIN)}",
        f"## broken\n\n{fence(BROKEN)}",
        f"## empty\n\n{fence('')}",
        f"## capital\n\n{fence(CAPITAL, 'Mermaid')}",
        "## in a list\n\n- an item with a diagram\n\n  " + fence("graph TD\n  L1 --> L2").replace("\n", "\n  "),
        "## in a quote\n\n> " + fence("graph TD\n  Q1 --> Q2").replace("\n", "\n> ").rstrip("> "),
        f"## too long\n\n{fence(LONG)}",
    ]
    return "\n".join(parts)


def pass_finished(app, diagrams):
    """Waits until the pass has reported on each of `diagrams` blocks."""
    def reported():
        lines = app.console()
        done = sum("mermaid 渲染成功" in l or "Mermaid render error:" in l for l in lines)
        return done >= diagrams and lines
    return wait_until(reported, 240, interval=0.2, message=f"{diagrams} diagrams reported")


def test_every_kind_draws_in_place_and_failures_stay_as_source(launch, tmp_path):
    document = tmp_path / "diagrams.md"
    document.write_text(every_kind_document(), encoding="utf-8")
    app = launch(document)
    # Counts every temporary box of Mermaid's that shows up in the page's body.
    app.script("""
        window.mermaidBoxesInBody = 0;
        new MutationObserver((changes) => {
          for (const change of changes)
            for (const node of change.addedNodes) if (/^dmermaid-/.test(node.id ?? '')) window.mermaidBoxesInBody++;
        }).observe(document.body, {childList: true});""")
    diagrams = len(KINDS) + 2 + 2 + 2 + 1  # twins, broken and empty, list and quote, too long
    # The first pass, at mount, sees the empty page; the document's follows.
    app.wait_for_console(f"查找 mermaid 元素: {diagrams}", 30)
    lines = pass_finished(app, diagrams)
    assert sum("Mermaid render error:" in l for l in lines) == 2
    assert all(l.startswith("ERROR ") for l in lines if "Mermaid render error:" in l)
    assert sum("渲染 mermaid 代码:" in l for l in lines) == diagrams
    wait_until(lambda: app.script("return document.body.style.overflow") == "", 10,
               message="the body's overflow restored")

    sections = app.script(DRAWINGS)
    for name, _ in KINDS + [("twin 1", 0), ("twin 2", 0), ("in a list", 0), ("in a quote", 0)]:
        drawing = sections[name]
        assert drawing["tag"] == "DIV" and drawing["className"] == "language-mermaid", (name, drawing)
        assert drawing["children"] == 1 and drawing["svg"] == "svg", (name, drawing)
        assert re.fullmatch(r"mermaid-[0-9a-z]{1,9}", drawing["id"]), (name, drawing["id"])
        assert drawing["width"] > 20 and drawing["height"] > 10 and drawing["shapes"] >= 1, (name, drawing)
        assert "Syntax error" not in drawing["text"], name
    assert "11.12.2" in sections["info"]["text"]
    assert sections["twin 1"]["id"] != sections["twin 2"]["id"]
    assert len({s["id"] for s in sections.values() if s and s["tag"] == "DIV"}) == len(KINDS) + 5

    assert sections["broken"] == {"tag": "PRE", "codeClass": "language-mermaid", "text": BROKEN + "\n"}
    assert sections["empty"] == {"tag": "PRE", "codeClass": "language-mermaid", "text": "\n"}
    assert sections["capital"] == {"tag": "PRE", "codeClass": "", "text": CAPITAL + "\n"}
    placed = app.script("""
        return [document.querySelector('.markdown-body ul > li > div.language-mermaid > svg') !== null,
                document.querySelector('.markdown-body blockquote > div.language-mermaid > svg') !== null];""")
    assert placed == [True, True]

    too_long = sections["too long"]
    assert too_long["tag"] == "DIV" and "Maximum text size in diagram exceeded" in too_long["text"]
    assert too_long["pinkBoxes"] >= 1

    # Mermaid drew in its frame, never in the page's body, and its error
    # pictures are gone from the frame's; the window itself still does not
    # scroll, and the frame is neither seen nor reached.
    page = app.script("""
        const frame = document.querySelector('body > iframe[data-diagram-drawing]');
        const style = getComputedStyle(frame);
        const box = document.querySelector('body > [data-drawing-sheet-copies]');
        return {children: [...document.body.children].map((e) => e === box ? 'sheet copies' : e.id || e.tagName),
                copies: box ? [box.hidden, box.querySelectorAll(':scope > style[data-drawing-sheet-copy]').length] : null,
                frameRight: frame.getBoundingClientRect().right,
                drawings: document.querySelectorAll('.markdown-body svg[id^="mermaid-"]').length,
                boxes: window.mermaidBoxesInBody,
                errors: frame.contentDocument.querySelectorAll('[id^="dmermaid-"]').length,
                frameBody: frame.contentDocument.body.children.length,
                frame: [style.visibility, style.position, style.pointerEvents,
                        frame.getAttribute('aria-hidden'), frame.tabIndex],
                frameRuns: [typeof frame.contentWindow.diagramDrawing?.then,
                            frame.contentWindow.performance.getEntriesByName('morvel:page-script').length,
                            frame.contentDocument.querySelector('[data-v-app]') !== null],
                height: document.scrollingElement.scrollHeight, window: innerHeight};""")
    # Besides the app and the frame, only the hidden box of the copies of the
    # drawings' sheets; the frame lies wholly left of the window.
    assert page["children"] == ["app", "IFRAME", "sheet copies"]
    assert page["copies"] == [True, page["drawings"]]
    assert page["frameRight"] <= 0
    assert page["boxes"] == 0
    assert page["errors"] == 0 and page["frameBody"] == 0
    assert page["frame"] == ["hidden", "fixed", "none", "true", -1]
    # The frame runs Mermaid, and with it the page's script, whose modules
    # Mermaid shares, but the page does not start there.
    assert page["frameRuns"] == ["function", 0, False]
    assert page["height"] == page["window"]

    box = app.script("""
        const box = document.querySelector('.markdown-body div.language-mermaid');
        const s = getComputedStyle(box), outer = box.getBoundingClientRect();
        const inner = box.firstElementChild.getBoundingClientRect();
        return [s.backgroundColor, s.padding, s.borderRadius, s.marginTop, s.marginBottom, s.marginLeft,
                s.textAlign, s.overflowX, Math.round((inner.left - outer.left) - (outer.right - inner.right)),
                inner.width < outer.width - 32];""")
    # The drawing sits in the middle of its box.
    assert box == ["rgb(248, 250, 252)", "16px", "8px", "24px", "24px", "0px", "center", "auto", 0, True]
    app.screenshot("every-kind")


def static_imports(app, names):
    """The static import closure of the asset modules `names`."""
    fetch = """
        const [paths, done] = [arguments[0], arguments[arguments.length - 1]];
        Promise.all(paths.map((p) => fetch(p).then((r) => r.text()))).then(done, (e) => done(String(e)));"""
    closure, todo = set(), list(names)
    while todo:
        texts = app.driver.execute_async_script(fetch, [f"/assets/{n}" for n in todo])
        closure.update(todo)
        found = {m for text in texts
                 for m in re.findall(r'(?:from|import)\s*"\./([A-Za-z0-9_.-]+\.js)"', text)}
        todo = sorted(found - closure)
    return closure


def requested_modules(app):
    return {path[len("/assets/"):] for path in app.page_requests()
            if path.startswith("/assets/") and path.endswith(".js")}


def test_diagram_code_loads_only_when_and_what_a_document_needs(launch, tmp_path):
    document = tmp_path / "notes.md"
    document.write_text("# Notes\n\nNo diagrams here.\n\n```js\nlet a = 1;\n```\n", encoding="utf-8")
    app = launch(document)
    app.wait_for_text("No diagrams here.")
    wait_until(lambda: sum("查找 mermaid 元素: 0" in l for l in app.console()) >= 2, 10,
               message="the diagram pass of the document")
    time.sleep(1)
    page_script = app.script("return document.querySelector('script[type=module]').getAttribute('src')")
    # The page script, the code and math libraries it loads beside the
    # start-up and the grammars of the document's JavaScript (with those it
    # hands HTML, styles and queries to); nothing of Mermaid.
    at_start = requested_modules(app)
    assert page_script[len("/assets/"):] in at_start
    assert {re.sub(r"-[0-9a-f]{8}\.js$", "", n) for n in at_start} == {
        "index", "highlight", "katex", "highlight-javascript", "highlight-xml", "highlight-css",
        "highlight-graphql", "highlight-handlebars"}
    assert app.script("return document.body.style.overflow") == ""

    # One flowchart: the drawing frame's script, Mermaid, the flowchart's
    # drawing code and its layout engine with what they import, and nothing
    # of the other kinds.
    document.write_text("# Notes\n\n```mermaid\ngraph TD\n  A --> B\n```\n", encoding="utf-8")
    wait_until(lambda: app.script("return !!document.querySelector('.markdown-body div.language-mermaid svg')"),
               60, message="the flowchart drawn")
    time.sleep(1)
    requested = requested_modules(app)
    named = {stem: next((n for n in requested if n.startswith(stem + "-")), None)
             for stem in ("drawingFrameScript", "mermaid.core", "flowDiagram", "dagre")}
    assert all(named.values()), (named, requested)
    assert requested - at_start == static_imports(app, named.values()) - at_start, requested
    assert not any(re.match(r"(sequence|class|state|gantt|pie|cytoscape|treemap|cose)", n) for n in requested)


ANIMATED = "flowchart LR\n  A e1@--> B\n  e1@{ animate: true }"

# The drawings in the column: whether their own sheets are on, what the
# copies at the body's end are for, and what the rules give.
DRAWING_STYLES = """
const svgs = [...document.querySelectorAll('.markdown-body svg[id^="mermaid-"]')];
const edge = svgs[0].querySelector('[class*="edge-animation"]');
return {
  sheetsOn: svgs.map((svg) => [...svg.querySelectorAll('style')].map((s) => !s.sheet.disabled)),
  copiesFor: [...document.querySelectorAll('style[data-drawing-sheet-copy]')].map((copy) =>
    copy.parentNode.parentNode === document.body && copy.parentNode === document.body.lastElementChild &&
    svgs.find((svg) => copy.textContent.startsWith('#' + svg.id))?.id),
  ids: svgs.map((svg) => svg.id),
  fills: svgs.map((svg) => getComputedStyle(svg.querySelector('.node rect')).fill),
  font: getComputedStyle(svgs[0]).fontFamily,
  animations: edge ? edge.getAnimations().map((a) => [a.animationName, a.playState]) : null,
};"""


def test_a_drawing_keeps_its_look_and_animation_with_its_sheet_copied_to_the_end(launch, tmp_path):
    document = tmp_path / "animated.md"
    document.write_text(f"# Animated\n\n{fence(ANIMATED)}\n{fence(TWIN)}", encoding="utf-8")
    app = launch(document)
    count = "return document.querySelectorAll('.markdown-body svg[id^=\"mermaid-\"]').length"
    wait_until(lambda: app.script(count) == 2, 60, message="both diagrams drawn")
    styles = app.script(DRAWING_STYLES)
    # Each drawing's own sheet is off, a copy of it is last in the body, and
    # the drawing looks as its own rules say; the animated edge runs the
    # page's copy of Mermaid's animation.
    assert styles["sheetsOn"] == [[False], [False]]
    assert styles["copiesFor"] == styles["ids"]
    assert styles["fills"] == ["rgb(236, 236, 255)"] * 2
    assert styles["font"] == '"trebuchet ms", verdana, arial, sans-serif'
    assert styles["animations"] == [["dash", "running"]]

    # A save drops the earlier drawings' copies with the column's content.
    document.write_text(f"# Saved\n\n{fence(ANIMATED)}", encoding="utf-8")
    app.wait_for_text("Saved")
    wait_until(lambda: app.script(count) == 1 and app.script(DRAWING_STYLES)["copiesFor"], 60,
               message="the new diagram drawn")
    styles = app.script(DRAWING_STYLES)
    assert styles["copiesFor"] == styles["ids"] and styles["sheetsOn"] == [[False]]
    assert styles["animations"] == [["dash", "running"]]


def flowchart(label, nodes):
    return "graph LR; " + "; ".join(f"{label}n{i} --> {label}n{i + 1}" for i in range(nodes))


def test_a_save_during_a_slow_diagram_pass_ends_with_only_the_new_diagrams(launch, tmp_path):
    old = [flowchart(f"old{i:02}", 12) for i in range(40)]
    new = [flowchart("new1", 3), flowchart("new2", 3)]
    document = tmp_path / "slow.md"
    document.write_text("# Slow\n\n" + "\n".join(fence(t) for t in old), encoding="utf-8")
    app = launch(document)
    progress = """
        return [document.querySelectorAll('.markdown-body div.language-mermaid').length,
                document.body.style.overflow];"""
    first = wait_until(lambda: (lambda p: p[0] > 0 and p)(app.script(progress)), 60, interval=0.02,
                       message="the first diagram drawn")
    # Well inside the pass: the body's scroll bar is off while it draws.
    assert first[0] < 10 and first[1] == "hidden", first

    document.write_text("# Saved\n\n" + "\n".join(fence(t) for t in new), encoding="utf-8")
    app.wait_for_text("Saved")
    drawn = """
        return [...document.querySelectorAll('.markdown-body div.language-mermaid svg')].map((svg) =>
          [...svg.querySelectorAll('.nodeLabel')].map((l) => l.textContent).join(' '));"""
    wait_until(lambda: len(app.script(drawn)) == 2, 60, message="both new diagrams drawn")
    wait_until(lambda: app.script("return document.body.style.overflow") == "", 10,
               message="the body's overflow restored")
    time.sleep(1)

    labels = app.script(drawn)
    assert labels[0].startswith("new1n0 new1n1") and labels[1].startswith("new2n0 new2n1")
    assert app.script("return document.querySelectorAll('.markdown-body pre').length") == 0
    assert app.script("return document.body.style.overflow") == ""
    # The earlier pass stopped at its next diagram instead of drawing the rest.
    started = [l for l in app.console() if "渲染 mermaid 代码: graph LR; old" in l]
    assert len(started) < len(old) - 5, len(started)
