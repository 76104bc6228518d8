import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { beforeEach, describe, expect, test, vi } from "vitest";
import { createRenderer } from "../markdown/createRenderer.js";
import { sanitizeHtml } from "../markdown/sanitizeHtml.js";
import { startColumnRender } from "./columnRender.js";
import { blockNeedsCodeOrMath } from "../markdown/librariesNeeded.js";
import { dropDrawingSheetCopies, moveDrawingSheetsToEnd } from "../diagrams/drawingSheets.js";

const demo = readFileSync(resolve(__dirname, "../../../docs/demo.md"), "utf8");

// Light sections for counts that only matter as numbers.
function plainSections(count) {
  let text = "";
  for (let n = 0; n < count; n++)
    text += `## Part ${n}\n\nSome *prose* and [a link](https://a.org).\n\n`;
  return text;
}

function sections(count) {
  let text = "";
  for (let n = 0; n < count; n++) {
    text +=
      `## Part ${n % 7}\n\nSome *prose* with [a link](https://a.org/${n}) and $x_${n}$.\n\n` +
      `- one\n- two\n\n  nested\n\n> quote ${n}\n\n| a | b |\n|---|---|\n| ${n} | y |\n\n` +
      "```js\nconst a = 1;\n```\n\n$$\\frac{1}{2}$$ (1)\n\n";
  }
  return text;
}

// Documents whose raw HTML leaves elements open across blocks: cut there,
// the pieces would parse differently from the whole.
const documents = [
  ["empty", ""],
  ["the demo document", demo],
  ["many sections", sections(15)],
  ["a reference defined after its use", "[a][r] and [b][r]\n\n# H\n\n[r]: https://r.org\n"],
  ["a div closed three paragraphs later", "<div class=box>\n\n# In\n\npara\n\n</div>\n\n# Out\n"],
  ["bold never closed", "a <b>bold\n\n# next\n\npara\n"],
  ["bold closed later", "a <b>bold\n\nstill\n\nthen</b> done\n\n# next\n"],
  ["out of order", "<b><i>x</b></i>\n\n# next\n\ntext\n"],
  ["a comment across blocks", "<div>\n<!-- start\n\n# hidden\n\nend -->\n</div>\n\n# shown\n"],
  ["a textarea never closed", "<textarea>x\n\n# inside\n\n*text*\n"],
  ["self-closing svg and div", '<svg><circle r="1"/></svg>\n\n# a\n\n<div/>\n\n# b\n'],
  ["a quoted > in an attribute", '<div title="a>b">\n\n# in\n\n</div>\n\n# out\n'],
  ["a raw table and a list", "<table><tr><td>\n\n- x\n\n</td></tr></table>\n\n1. y\n2. z\n"],
  ["text at both edges", "<span>a</span>\n\ntext\n<!-- c -->\n\nmore <em>x</em>\n"],
  // A block whose nodes start with text: "</div>" alone closes nothing.
  ["text after stray closing tags", "# a\n\none\n\n</div> two\n\n# b\n\n</div> three\n\nfour\n"],
  ["unsafe markup", '<img src=x onerror="alert(1)">\n\n# h\n\n<script>alert(2)</script>\n\nok\n'],
  ["a leading style", "<style>p { color: red }</style>\n\ntext\n"],
  ["diagrams", "```mermaid\nA-->B\n```\n\n# d\n\n```mermaid\nC-->D\n```\n"],
];

// Everything to be done later runs when the test says so.
function createQueue() {
  const queue = [];
  return {
    schedule: (step) => queue.push(step),
    runNext: () => queue.shift()(),
    drain() {
      while (queue.length) queue.shift()();
    },
  };
}

let md;
beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  md = createRenderer();
});

function oneShot(source) {
  const column = document.createElement("div");
  column.innerHTML = sanitizeHtml(md.render(source, {}));
  return column;
}

// The smallest pieces there can be: a cut wherever the raw HTML allows one.
const tiny = { firstPieceLength: 1, pieceLength: 1, taskMs: 0, parseLines: 1 };

function render(
  source,
  column,
  previousPieces = [],
  sizes = tiny,
  libraries = null,
  previousSource = null,
) {
  const queue = createQueue();
  const shown = vi.fn();
  const job = startColumnRender({
    md,
    source,
    column,
    previousPieces,
    previousSource,
    onShown: shown,
    schedule: queue.schedule,
    sizes,
    libraries,
  });
  return { job, queue, shown };
}

// Cut wherever allowed, the larger documents take a while in a test page.
vi.setConfig({ testTimeout: 60_000 });

describe("the column in pieces holds what the whole HTML gives", () => {
  test.each(documents)("%s", (_, source) => {
    const expected = oneShot(source);
    const column = document.createElement("div");
    const { queue, shown } = render(source, column);
    queue.drain();
    expect(shown).toHaveBeenCalledTimes(1);
    expect(column.innerHTML).toBe(expected.innerHTML);
    // Node for node: no text split in two where the pieces meet.
    expect(column.isEqualNode(expected)).toBe(true);
    // The pieces joined are the renderer's whole HTML.
    expect(shown.mock.calls[0][0].join("")).toBe(md.render(source, {}));
  });

  test("the link rule writes as many messages as for the whole render", () => {
    md.render(demo, {});
    const whole = console.info.mock.calls.length;
    console.info.mockClear();
    render(demo, document.createElement("div")).queue.drain();
    expect(console.info).toHaveBeenCalledTimes(whole);
  });

  test("a large document is cut into many pieces, the first one shown at once", () => {
    const column = document.createElement("div");
    const sizes = { firstPieceLength: 400, pieceLength: 1600, taskMs: 0, parseLines: 8 };
    const { queue, shown } = render(plainSections(200), column, [], sizes);
    expect(column.querySelectorAll("h2").length).toBeGreaterThan(0);
    expect(column.querySelectorAll("h2").length).toBeLessThan(10);
    expect(shown).not.toHaveBeenCalled();
    queue.drain();
    expect(shown.mock.calls[0][0].length).toBeGreaterThan(20);
    expect(column.querySelectorAll("h2")).toHaveLength(200);
  });

  // The work that waits for the whole document (the contents, the diagrams,
  // the reading place) would otherwise add to the last piece's frame.
  test("the whole document counts as shown only after a frame has drawn its last piece", () => {
    const column = document.createElement("div");
    const source = plainSections(200);
    const sizes = { firstPieceLength: 400, pieceLength: 1600, taskMs: 1000, parseLines: 8 };
    const { queue, shown } = render(source, column, [], sizes);
    let before = column.innerHTML;
    while (!shown.mock.calls.length) {
      queue.runNext();
      const changed = column.innerHTML !== before;
      before = column.innerHTML;
      // Not in a task that put something in.
      if (shown.mock.calls.length) expect(changed).toBe(false);
    }
    expect(column.innerHTML).toBe(oneShot(source).innerHTML);
  });
});

describe("the first screen ends where the column is full", () => {
  // A column of the given height in which each block is 50 px high.
  function columnOfHeight(height) {
    const column = document.createElement("div");
    Object.defineProperty(column, "clientHeight", { value: height });
    Object.defineProperty(column, "scrollHeight", { get: () => column.children.length * 50 });
    return column;
  }
  const sizes = {
    firstScreenStep: 40,
    firstPieceLength: 4000,
    pieceLength: 1600,
    taskMs: 0,
    parseLines: 8,
  };

  test.each([
    ["a column full after a few blocks", 200, 5, 5],
    ["a column that the cap reaches first", 1e9, 20, 60],
  ])("%s", (_, height, least, most) => {
    const source = plainSections(100);
    const column = columnOfHeight(height);
    const { queue, shown } = render(source, column, [], sizes);
    const first = column.children.length;
    expect(first).toBeGreaterThanOrEqual(least);
    expect(first).toBeLessThanOrEqual(most);
    expect(shown).not.toHaveBeenCalled();
    queue.drain();
    expect(column.isEqualNode(oneShot(source))).toBe(true);
  });

  // Images in jsdom never load; `complete` says what a loading one would.
  test.each([
    [
      "a local image still loading ends it at its step",
      "/local-image.png?path=%2Fa.png",
      false,
      2,
      3,
    ],
    ["a loaded local image does not", "/local-image.png?path=%2Fa.png", true, 20, 60],
    ["nor an image from the web", "https://example.org/a.png", false, 20, 60],
  ])("%s", (_, address, complete, least, most) => {
    const loading = vi
      .spyOn(HTMLImageElement.prototype, "complete", "get")
      .mockReturnValue(complete);
    const source = `# Title\n\n![a](${address})\n\n` + plainSections(100);
    const column = columnOfHeight(1e9);
    const { queue } = render(source, column, [], sizes);
    const first = column.children.length;
    expect(first).toBeGreaterThanOrEqual(least);
    expect(first).toBeLessThanOrEqual(most);
    queue.drain();
    expect(column.isEqualNode(oneShot(source))).toBe(true);
    loading.mockRestore();
  });
});

describe("against the previous render", () => {
  function shownPieces(source, column) {
    const { queue, shown } = render(source, column);
    queue.drain();
    return shown.mock.calls[0][0];
  }

  test("equal HTML leaves the column's nodes as they are", () => {
    const column = document.createElement("div");
    const pieces = shownPieces(sections(5), column);
    const first = column.firstChild;
    first.marker = "kept";
    // A different text with the same HTML: a trailing blank line.
    const { queue, shown } = render(sections(5) + "\n\n", column, pieces, {
      firstPieceLength: 300,
      pieceLength: 700,
      taskMs: 0,
      parseLines: 5,
    });
    queue.drain();
    expect(shown).toHaveBeenCalledTimes(1);
    expect(column.firstChild.marker).toBe("kept");
  });

  // What the column keeps must never change what a whole render gives: the
  // documents above leave elements open across blocks, put text at the
  // pieces' edges and bring their own sheets.
  const changes = [
    ["text added at the end", (text) => text + "\n\ntail *added*\n"],
    ["the end cut off", (text) => text.slice(0, Math.floor(text.length * 0.6))],
    [
      "a letter put in halfway",
      (text) =>
        text.slice(0, Math.floor(text.length / 2)) + "X" + text.slice(Math.floor(text.length / 2)),
    ],
    ["a heading put first", (text) => "# First\n\n" + text],
  ];
  test.each(
    documents.flatMap(([name, text]) =>
      changes.map(([change, make]) => [`${name}: ${change}`, text, make(text)]),
    ),
  )("%s gives the nodes of the whole new HTML", (_, before, after) => {
    const column = document.createElement("div");
    const pieces = shownPieces(before, column);
    const { queue, shown } = render(after, column, pieces);
    queue.drain();
    expect(column.isEqualNode(oneShot(after))).toBe(true);
    expect(shown.mock.calls[0][0].join("")).toBe(md.render(after, {}));
  });

  // The column showing `text`, its one diagram drawn as the diagram pass would.
  function columnWithDrawnDiagram(text) {
    const column = document.createElement("div");
    const pieces = shownPieces(text, column);
    const drawn = document.createElement("div");
    drawn.className = "language-mermaid";
    column.querySelector("pre").replaceWith(drawn);
    return { column, pieces, drawn };
  }

  test("the nodes before the first difference stay, a drawn diagram among them", () => {
    const text = "```mermaid\nA-->B\n```\n\n" + plainSections(20);
    const { column, pieces, drawn } = columnWithDrawnDiagram(text);
    const before = [...column.childNodes];
    const { queue } = render(text.replace("Part 19", "Last part"), column, pieces);
    queue.drain();
    const after = [...column.childNodes];
    expect(after[0]).toBe(drawn);
    const kept = after.findIndex((node, i) => node !== before[i]);
    expect(after.slice(0, kept)).toEqual(before.slice(0, kept));
    expect(kept).toBeGreaterThan(before.length - 6);
    expect(column.lastElementChild.textContent).toContain("prose");
    expect(column.querySelector("h2:last-of-type").textContent).toContain("Last part");
  });

  test("a change at the start replaces every node", () => {
    const column = document.createElement("div");
    const pieces = shownPieces(sections(5), column);
    const before = new Set(column.childNodes);
    const { queue } = render("# new\n\n" + sections(5), column, pieces);
    queue.drain();
    expect([...column.childNodes].filter((node) => before.has(node))).toEqual([]);
  });

  // Given the previous text, the column keeps its nodes after the change too.
  const keepingEnds = { ...tiny, tailSource: 1, changedSource: Infinity, changedHtml: Infinity };
  const middleChanges = [
    changes[2],
    changes[3],
    [
      "a paragraph taken out halfway",
      (text) => {
        const at = text.indexOf("\n\n", Math.floor(text.length / 2));
        const next = text.indexOf("\n\n", at + 2);
        return at < 0 || next < 0 ? text : text.slice(0, at) + text.slice(next);
      },
    ],
    ["the start taken out", (text) => text.slice(text.indexOf("\n\n") + 2)],
    [
      "text after a stray closing tag put in halfway",
      (text) => {
        const at = text.indexOf("\n\n", Math.floor(text.length / 2));
        return at < 0 ? text : text.slice(0, at) + "\n\n</div> put in" + text.slice(at);
      },
    ],
  ];
  test.each(
    documents.flatMap(([name, text]) =>
      middleChanges.map(([change, make]) => [`${name}: ${change}`, text, make(text), make]),
    ),
  )("%s, the end kept, gives the nodes of the whole new HTML", (_, before, after, make) => {
    const column = document.createElement("div");
    const pieces = shownPieces(before, column);
    const { queue, shown } = render(after, column, pieces, keepingEnds, null, before);
    queue.drain();
    expect(column.isEqualNode(oneShot(after))).toBe(true);
    expect(shown.mock.calls[0][0].join("")).toBe(md.render(after, {}));
    // The next save, the same change again, goes on from the places the column was cut at.
    const again = make(after);
    const next = render(again, column, shown.mock.calls[0][0], keepingEnds, null, after);
    next.queue.drain();
    expect(column.isEqualNode(oneShot(again))).toBe(true);
  });

  // A heading put first changes the id of every later heading of its name.
  test.each([
    ["goes in at once", Infinity, true],
    ["too long for one task goes in piece by piece", 1000, false],
  ])("a change that reaches far into the HTML %s", (_, changedHtml, kept) => {
    const text = "## Part\n\nSome text.\n\n".repeat(30) + "The end.\n";
    const column = document.createElement("div");
    const pieces = shownPieces(text, column);
    const end = column.lastElementChild;
    const changed = "## Part\n\nNew.\n\n" + text;
    const sizes = { ...keepingEnds, changedHtml };
    const { queue } = render(changed, column, pieces, sizes, null, text);
    queue.drain();
    expect(column.isEqualNode(oneShot(changed))).toBe(true);
    expect(column.lastElementChild === end).toBe(kept);
  });

  test("text joined at the start of what went in is no place to cut at", () => {
    const column = document.createElement("div");
    const texts = [plainSections(6)];
    texts.push(texts[0].replace("## Part 3", "</div> put in\n\n## Part 3"));
    texts.push(texts[1].replace(" put in", " put in again"));
    let pieces = shownPieces(texts[0], column);
    for (let i = 1; i < texts.length; i++) {
      const { queue, shown } = render(texts[i], column, pieces, keepingEnds, null, texts[i - 1]);
      queue.drain();
      pieces = shown.mock.calls[0][0];
      expect(column.isEqualNode(oneShot(texts[i]))).toBe(true);
    }
  });

  test("a paragraph put in near the start keeps every node, a drawn diagram among them", () => {
    const text = plainSections(10) + "```mermaid\nA-->B\n```\n\n" + plainSections(10);
    const { column, pieces, drawn } = columnWithDrawnDiagram(text);
    const elements = [...column.children];
    const changed = text.replace("## Part 1\n", "## Part 1\n\nA new paragraph.\n");
    const { queue } = render(changed, column, pieces, keepingEnds, null, text);
    queue.drain();
    expect(column.querySelector("div.language-mermaid")).toBe(drawn);
    // Only the paragraph put in is new.
    expect(elements.filter((element) => !column.contains(element))).toEqual([]);
    expect(column.textContent).toContain("A new paragraph.");
    expect(column.querySelectorAll("h2")).toHaveLength(20);
  });

  test("while the newer HTML is read ahead the column shows the previous render", () => {
    const text = plainSections(40);
    const column = document.createElement("div");
    const pieces = shownPieces(text, column);
    const before = column.innerHTML;
    const sizes = { ...keepingEnds, firstPieceLength: 100, pieceLength: 100 };
    const { job, queue, shown } = render("# New\n\n" + text, column, pieces, sizes, null, text);
    queue.runNext();
    expect(column.innerHTML).toBe(before);
    job.stop();
    queue.drain();
    expect(shown).not.toHaveBeenCalled();
    expect(job.shownPieces).toBe(pieces);
  });

  test("a render stopped on its way puts nothing more in, and the next one goes on from it", () => {
    const source = plainSections(30);
    const column = document.createElement("div");
    const { job, queue, shown } = render(source, column);
    queue.runNext();
    const shownSoFar = column.innerHTML;
    job.stop();
    queue.drain();
    expect(shown).not.toHaveBeenCalled();
    expect(column.innerHTML).toBe(shownSoFar);
    const pieces = job.shownPieces;
    expect(pieces.join("")).toBe(md.render(source, {}).slice(0, pieces.join("").length));
    const changed = source + "more\n";
    const next = render(changed, column, pieces);
    next.queue.drain();
    expect(column.isEqualNode(oneShot(changed))).toBe(true);
  });

  test("a render stopped after its last piece never counts as shown", () => {
    const column = document.createElement("div");
    const sizes = { firstPieceLength: 400, pieceLength: 1600, taskMs: 1000, parseLines: 8 };
    const { job, queue, shown } = render(plainSections(200), column, [], sizes);
    queue.runNext();
    job.stop();
    queue.drain();
    expect(column.isEqualNode(oneShot(plainSections(200)))).toBe(true);
    expect(shown).not.toHaveBeenCalled();
  });
});

describe("while the code and math libraries load", () => {
  // The libraries are in for every test; the render only knows what it is told.
  function loadingLibraries() {
    let resolve;
    const loaded = new Promise((done) => (resolve = done));
    const load = vi.fn(() => loaded);
    return { libraries: { needed: blockNeedsCodeOrMath, load }, load, resolve };
  }
  // Settles the load, then runs what waited for it and for frames.
  async function loadAndDrain({ resolve }, queue) {
    resolve();
    for (let round = 0; round < 5; round++) {
      await new Promise((done) => setTimeout(done, 0));
      queue.drain();
    }
  }
  // Coloured code or a formula: what the libraries make.
  const needsThem = (node) =>
    node.nodeType === Node.ELEMENT_NODE &&
    (node.matches(".katex") || node.querySelector('.katex, [class^="hljs-"]') !== null);

  test.each([
    [
      "code after prose",
      "# Title\n\nSome *prose*.\n\n- a list\n\n```js\nconst a = 1;\n```\n\nafter\n",
      3,
    ],
    ["a formula in a later paragraph", "# T\n\ntext\n\n> quote\n\nsee $x^2$ here\n\nend\n", 3],
    ["a display formula in a list", "# T\n\n1. one\n2. $$a$$\n\n```\nplain\n```\n", 1],
    ["a document that starts with code", "```python\nx = 1\n```\n\n# T\n", 0],
    [
      "code inside raw HTML left open",
      "# T\n\n<div>\n\ntext\n\n```js\nlet b;\n```\n\n</div>\n\nend\n",
      1,
    ],
  ])(
    "%s: the blocks before the first that needs them, then the whole",
    async (_, source, before) => {
      const expected = oneShot(source);
      const column = document.createElement("div");
      const waiting = loadingLibraries();
      const { queue, shown } = render(source, column, [], tiny, waiting.libraries);
      queue.drain();
      const elements = [...column.children];
      expect(elements).toHaveLength(before);
      elements.forEach((node, i) => expect(node.isEqualNode(expected.children[i])).toBe(true));
      expect(needsThem(expected.children[before])).toBe(true);
      expect(shown).not.toHaveBeenCalled();
      await loadAndDrain(waiting, queue);
      expect(shown).toHaveBeenCalledTimes(1);
      expect(column.isEqualNode(expected)).toBe(true);
      expect(shown.mock.calls[0][0].join("")).toBe(md.render(source, {}));
      expect(waiting.load).toHaveBeenCalledTimes(1);
    },
  );

  test.each([
    ["plain sections", plainSections(20)],
    [
      "diagrams and uncoloured code",
      "# T\n\n```mermaid\nA-->B\n```\n\n```\nplain\n```\n\n    indented\n",
    ],
  ])("%s need neither: the whole renders without waiting for them", (_, source) => {
    const column = document.createElement("div");
    const waiting = loadingLibraries();
    const { queue, shown } = render(source, column, [], tiny, waiting.libraries);
    queue.drain();
    expect(shown).toHaveBeenCalledTimes(1);
    expect(column.isEqualNode(oneShot(source))).toBe(true);
    // They still load, for the texts that follow, once the first screen is drawn.
    expect(waiting.load.mock.calls.length).toBeLessThanOrEqual(1);
  });

  test("a render stopped while it waits for them names the pieces the column shows", async () => {
    const source = "# T\n\ntext\n\n```js\nlet c;\n```\n\nend\n";
    const column = document.createElement("div");
    const waiting = loadingLibraries();
    const { job, queue, shown } = render(source, column, [], tiny, waiting.libraries);
    job.stop();
    const pieces = job.shownPieces;
    expect(md.render(source, {}).startsWith(pieces.join(""))).toBe(true);
    expect(column.innerHTML).toBe(oneShot(source).innerHTML.slice(0, column.innerHTML.length));
    expect(column.querySelector("pre")).toBeNull();
    await loadAndDrain(waiting, queue);
    // Stopped for good: the newer text's render takes the column from here.
    expect(shown).not.toHaveBeenCalled();
    expect(column.querySelector("pre")).toBeNull();
    const next = render(source + "more\n", column, pieces);
    next.queue.drain();
    expect(column.isEqualNode(oneShot(source + "more\n"))).toBe(true);
  });
});

describe("the root says whether the shown document has style sheets of its own", () => {
  const styled = (root) => root.hasAttribute("data-document-styles");
  const styledText = "# a\n\ntext\n\n<div><style>p::before { content: 'x' }</style></div>\n";

  test.each([
    ["a sheet deep in a later piece marks it", "", styledText, true],
    ["a document without one clears it", styledText, "# a\n\ntext\n", false],
    ["the same HTML again keeps it", styledText, styledText + "\n", true],
    [
      "a change after it keeps it",
      styledText + "\nmiddle\n\nend\n",
      styledText + "\nmiddle\n\nchanged\n",
      true,
    ],
  ])("%s", (_, earlier, later, expected) => {
    const column = document.createElement("div");
    const first = render(earlier, column);
    first.queue.drain();
    render(later, column, first.shown.mock.calls[0][0]).queue.drain();
    expect(styled(document.documentElement)).toBe(expected);
  });
});

describe("the copies of drawn diagrams' sheets go with the column's content", () => {
  test.each([
    ["a different document drops them", "# b\n\nother\n", 0],
    ["the same HTML again keeps them", "# a\n\ntext\n\n", 1],
  ])("%s", (_, later, copies) => {
    const column = document.createElement("div");
    const first = render("# a\n\ntext\n", column);
    first.queue.drain();
    const drawn = document.createElement("div");
    drawn.innerHTML = "<style>#m {}</style>";
    document.body.append(drawn);
    moveDrawingSheetsToEnd(drawn);
    drawn.remove();
    render(later, column, first.shown.mock.calls[0][0]).queue.drain();
    expect(document.querySelectorAll("style[data-drawing-sheet-copy]")).toHaveLength(copies);
    dropDrawingSheetCopies();
  });
});
