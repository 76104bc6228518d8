import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { createRenderer } from "../markdown/createRenderer.js";
import { sanitizeHtml, sanitizeToFragment } from "../markdown/sanitizeHtml.js";
import { DEFAULT_SIZES } from "./columnRender.js";
import { createColumnSession } from "./columnSession.js";
import { withTextJoined } from "./renderEquivalence.testing.js";
import { blockNeedsCodeOrMath } from "../markdown/librariesNeeded.js";

const demo = readFileSync(resolve(__dirname, "../../../docs/demo.md"), "utf8");

// Light sections for counts that only matter as numbers.
function plainSections(count, first = 0) {
  let text = "";
  for (let n = first; n < first + count; n++)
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

// Paragraphs of a few hundred characters each: long stretches of HTML in few nodes.
function longParagraphs(count, first) {
  let text = "";
  for (let n = first; n < first + count; n++)
    text += `Paragraph ${n}: ${"some prose ".repeat(40)}\n\n`;
  return text;
}

// The same documents, long enough for the app's sizes to cut them into
// several pieces and to keep the end after a change halfway: each one three
// times, between stretches of long paragraphs.
const longDocuments = documents.map(([name, text]) => {
  let long = "";
  for (let n = 0; n < 3; n++) long += longParagraphs(25, 25 * n) + text;
  return [name, long + longParagraphs(25, 75)];
});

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
// The calls' pieces of long documents would otherwise add up test after test.
afterEach(() => vi.clearAllMocks());

function oneShot(source) {
  const column = document.createElement("div");
  column.innerHTML = sanitizeHtml(md.render(source, {}));
  return column;
}

// The same from the cleaned nodes, set again as a string. In jsdom, cleaning
// to a string holds on to memory, a dozen megabytes per long document.
function oneShotFromNodes(source) {
  const nodes = document.createElement("div");
  nodes.append(sanitizeToFragment(md.render(source, {})));
  const column = document.createElement("div");
  column.innerHTML = nodes.innerHTML;
  return column;
}

// The smallest pieces there can be: a cut wherever the raw HTML allows one,
// one piece a task. No text keeps an end that long: the column's nodes after
// a change go.
const tiny = {
  ...DEFAULT_SIZES,
  firstScreenStep: 1,
  firstPieceLength: 1,
  pieceLength: 1,
  parseLines: 1,
  taskMs: 0,
  tailSource: Infinity,
};
// The column's nodes after a change stay whenever they can.
const keepingEnds = { ...tiny, tailSource: 1, changedSource: Infinity, changedHtml: Infinity };
// Pieces of a few blocks, one a task.
const small = {
  ...tiny,
  firstScreenStep: 400,
  firstPieceLength: 400,
  pieceLength: 1600,
  parseLines: 8,
};
// Every piece in the task after the first screen.
const unpaced = { ...small, taskMs: 1000, frameMs: Infinity };

// Each table runs with the smallest pieces, where every block's edge is a
// piece's and the column's nodes must be those of the whole HTML exactly,
// and with the app's own sizes.
const sizeSets = [
  {
    name: "tiny pieces",
    sizes: tiny,
    endSizes: keepingEnds,
    texts: documents,
    whole: (source) => oneShot(source),
    asSet: (column) => column,
  },
  {
    name: "the app's sizes",
    sizes: DEFAULT_SIZES,
    endSizes: DEFAULT_SIZES,
    texts: longDocuments,
    whole: (source) => oneShotFromNodes(source),
    asSet: withTextJoined,
  },
];
// The rows that `rows(texts)` gives for each set of sizes, each with its set.
const withEachSizes = (rows) =>
  sizeSets.flatMap((set) =>
    rows(set.texts).map(([name, ...rest]) => [`${name} (${set.name})`, ...rest, set]),
  );

const htmlOf = (pieces) => pieces.map((piece) => piece.html).join("");

const newSession = (column = document.createElement("div")) => createColumnSession({ column, md });

function render(session, source, sizes = tiny, libraries = null) {
  const queue = createQueue();
  const shown = vi.fn();
  session.render(source, {
    schedule: queue.schedule,
    sizes,
    libraries,
    onShown: () => shown(session.shownPieces),
  });
  return { queue, shown };
}

// Cut wherever allowed, the larger documents take a while in a test page.
vi.setConfig({ testTimeout: 60_000 });

describe("the column in pieces holds what the whole HTML gives", () => {
  test.each(withEachSizes((texts) => texts))("%s", (_, source, { sizes, whole, asSet }) => {
    const expected = whole(source);
    const column = document.createElement("div");
    const { queue, shown } = render(newSession(column), source, sizes);
    queue.drain();
    expect(shown).toHaveBeenCalledTimes(1);
    expect(column.innerHTML).toBe(expected.innerHTML);
    // Node for node: no text split in two where the pieces meet.
    expect(asSet(column).isEqualNode(expected)).toBe(true);
    // The pieces joined are the renderer's whole HTML.
    expect(htmlOf(shown.mock.calls[0][0])).toBe(md.render(source, {}));
  });

  // Else the tables above would not test the app's sizes.
  test("the app's sizes cut the long documents into several pieces", () => {
    const session = newSession();
    render(session, longDocuments[2][1], DEFAULT_SIZES).queue.drain();
    expect(session.shownPieces.length).toBeGreaterThan(2);
  });

  test("the link rule writes as many messages as for the whole render", () => {
    md.render(demo, {});
    const whole = console.info.mock.calls.length;
    console.info.mockClear();
    render(newSession(), demo).queue.drain();
    expect(console.info).toHaveBeenCalledTimes(whole);
  });

  test("a large document is cut into many pieces, the first one shown at once", () => {
    const column = document.createElement("div");
    const { queue, shown } = render(newSession(column), plainSections(200), small);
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
    const { queue, shown } = render(newSession(column), source, unpaced);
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
    ...tiny,
    firstScreenStep: 40,
    firstPieceLength: 4000,
    pieceLength: 1600,
    parseLines: 8,
  };

  test.each([
    ["a column full after a few blocks", 200, 5, 5],
    ["a column that the cap reaches first", 1e9, 20, 60],
  ])("%s", (_, height, least, most) => {
    const source = plainSections(100);
    const column = columnOfHeight(height);
    const { queue, shown } = render(newSession(column), source, sizes);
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
    const { queue } = render(newSession(column), source, sizes);
    const first = column.children.length;
    expect(first).toBeGreaterThanOrEqual(least);
    expect(first).toBeLessThanOrEqual(most);
    queue.drain();
    expect(column.isEqualNode(oneShot(source))).toBe(true);
    loading.mockRestore();
  });
});

describe("against the previous render", () => {
  // A session whose column shows `source`, rendered with `sizes`.
  function showing(source, sizes = tiny, column = document.createElement("div")) {
    const session = newSession(column);
    render(session, source, sizes).queue.drain();
    return session;
  }

  test("equal HTML leaves the column's nodes as they are", () => {
    const session = showing(sections(5));
    const first = session.column.firstChild;
    first.marker = "kept";
    // A different text with the same HTML: a trailing blank line.
    const { queue, shown } = render(session, sections(5) + "\n\n", {
      ...tiny,
      firstScreenStep: 300,
      firstPieceLength: 300,
      pieceLength: 700,
      parseLines: 5,
    });
    queue.drain();
    expect(shown).toHaveBeenCalledTimes(1);
    expect(session.column.firstChild.marker).toBe("kept");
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
    withEachSizes((texts) =>
      texts.flatMap(([name, text]) =>
        changes.map(([change, make]) => [`${name}: ${change}`, text, make(text)]),
      ),
    ),
  )("%s gives the nodes of the whole new HTML", (_, before, after, { sizes, whole, asSet }) => {
    const session = showing(before, sizes);
    const { queue, shown } = render(session, after, sizes);
    queue.drain();
    expect(asSet(session.column).isEqualNode(whole(after))).toBe(true);
    expect(htmlOf(shown.mock.calls[0][0])).toBe(md.render(after, {}));
  });

  // The column showing `text`, its one diagram drawn as the diagram pass would.
  function columnWithDrawnDiagram(text) {
    const session = showing(text);
    const drawn = document.createElement("div");
    drawn.className = "language-mermaid";
    session.column.querySelector("pre").replaceWith(drawn);
    return { session, column: session.column, drawn };
  }

  test("the nodes before the first difference stay, a drawn diagram among them", () => {
    const text = "```mermaid\nA-->B\n```\n\n" + plainSections(20);
    const { session, column, drawn } = columnWithDrawnDiagram(text);
    const before = [...column.childNodes];
    const { queue } = render(session, text.replace("Part 19", "Last part"));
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
    const session = showing(sections(5));
    const before = new Set(session.column.childNodes);
    const { queue } = render(session, "# new\n\n" + sections(5));
    queue.drain();
    expect([...session.column.childNodes].filter((node) => before.has(node))).toEqual([]);
  });

  // Given the previous text, the column keeps its nodes after the change too.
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
    withEachSizes((texts) =>
      texts.flatMap(([name, text]) =>
        middleChanges.map(([change, make]) => [`${name}: ${change}`, text, make(text), make]),
      ),
    ),
  )(
    "%s, the end kept, gives the nodes of the whole new HTML",
    (_, before, after, make, { endSizes, whole, asSet }) => {
      const session = showing(before, endSizes);
      const { queue, shown } = render(session, after, endSizes);
      queue.drain();
      expect(asSet(session.column).isEqualNode(whole(after))).toBe(true);
      expect(htmlOf(shown.mock.calls[0][0])).toBe(md.render(after, {}));
      // The next save, the same change again, goes on from the places the column was cut at.
      const again = make(after);
      render(session, again, endSizes).queue.drain();
      expect(asSet(session.column).isEqualNode(whole(again))).toBe(true);
    },
  );

  // HTML left open at the end gives no nodes: the column's last place is at
  // its end, and so is the place the end is kept from.
  test.each(["<!--", "<?php", "<![CDATA[", "<!X", "<script>", "<iframe>", "<style", "<div"])(
    "text put in before %s left open at the end, the end kept, gives the nodes of the whole",
    (ending) => {
      const error = vi.spyOn(console, "error");
      const session = showing(ending, keepingEnds);
      for (const text of [`)\n${ending}`, `)\n\npara\n\n${ending}`]) {
        const { queue, shown } = render(session, text, keepingEnds);
        queue.drain();
        expect(session.column.isEqualNode(oneShot(text))).toBe(true);
        expect(shown).toHaveBeenCalledTimes(1);
      }
      // Kept, not shown anew.
      expect(error).not.toHaveBeenCalled();
      error.mockRestore();
    },
  );

  // Whatever goes wrong there, the page never stays on the older text.
  test.each([
    ["the end", "replaceBetween", keepingEnds, (text) => text.replace("Part 5", "Part five")],
    ["the start", "cutBackTo", tiny, (text) => text + "more\n"],
  ])("a failure to keep %s of the column shows the new text whole", (_, step, sizes, change) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const text = plainSections(10);
    const session = showing(text, sizes);
    session.cuts[step] = () => {
      throw new Error("lost track");
    };
    const changed = change(text);
    const { queue, shown } = render(session, changed, sizes);
    queue.drain();
    expect(session.column.isEqualNode(oneShot(changed))).toBe(true);
    expect(shown).toHaveBeenCalledTimes(1);
    expect(htmlOf(shown.mock.calls[0][0])).toBe(md.render(changed, {}));
    expect(error).toHaveBeenCalledTimes(1);
    expect(error.mock.calls[0][0]).toMatch("Keeping the column's nodes failed");
    error.mockRestore();
  });

  // A heading put first changes the id of every later heading of its name.
  test.each([
    ["goes in at once", Infinity, true],
    ["too long for one task goes in piece by piece", 1000, false],
  ])("a change that reaches far into the HTML %s", (_, changedHtml, kept) => {
    const text = "## Part\n\nSome text.\n\n".repeat(30) + "The end.\n";
    const session = showing(text);
    const end = session.column.lastElementChild;
    const changed = "## Part\n\nNew.\n\n" + text;
    const { queue } = render(session, changed, { ...keepingEnds, changedHtml });
    queue.drain();
    expect(session.column.isEqualNode(oneShot(changed))).toBe(true);
    expect(session.column.lastElementChild === end).toBe(kept);
  });

  test("text joined at the start of what went in is no place to cut at", () => {
    const texts = [plainSections(6)];
    texts.push(texts[0].replace("## Part 3", "</div> put in\n\n## Part 3"));
    texts.push(texts[1].replace(" put in", " put in again"));
    const session = showing(texts[0]);
    for (let i = 1; i < texts.length; i++) {
      render(session, texts[i], keepingEnds).queue.drain();
      expect(session.column.isEqualNode(oneShot(texts[i]))).toBe(true);
    }
  });

  test("a paragraph put in near the start keeps every node, a drawn diagram among them", () => {
    const text = plainSections(10) + "```mermaid\nA-->B\n```\n\n" + plainSections(10);
    const { session, column, drawn } = columnWithDrawnDiagram(text);
    const elements = [...column.children];
    const changed = text.replace("## Part 1\n", "## Part 1\n\nA new paragraph.\n");
    const { queue } = render(session, changed, keepingEnds);
    queue.drain();
    expect(column.querySelector("div.language-mermaid")).toBe(drawn);
    // Only the paragraph put in is new.
    expect(elements.filter((element) => !column.contains(element))).toEqual([]);
    expect(column.textContent).toContain("A new paragraph.");
    expect(column.querySelectorAll("h2")).toHaveLength(20);
  });

  test("while the newer HTML is read ahead the column shows the previous render", () => {
    const text = plainSections(40);
    const session = showing(text);
    const pieces = session.shownPieces;
    const before = session.column.innerHTML;
    const sizes = { ...keepingEnds, firstPieceLength: 100, pieceLength: 100 };
    const { queue, shown } = render(session, "# New\n\n" + text, sizes);
    queue.runNext();
    expect(session.column.innerHTML).toBe(before);
    session.stop();
    queue.drain();
    expect(shown).not.toHaveBeenCalled();
    expect(session.shownPieces).toBe(pieces);
    // Still the whole of the previous text: the next render may keep its end.
    expect(session.shownSource).toBe(text);
  });

  test("a render stopped on its way puts nothing more in, and the next one goes on from it", () => {
    const source = plainSections(30);
    const session = newSession();
    const { column } = session;
    const { queue, shown } = render(session, source);
    queue.runNext();
    const shownSoFar = column.innerHTML;
    session.stop();
    queue.drain();
    expect(shown).not.toHaveBeenCalled();
    expect(column.innerHTML).toBe(shownSoFar);
    const html = htmlOf(session.shownPieces);
    expect(html).toBe(md.render(source, {}).slice(0, html.length));
    expect(session.shownSource).toBeNull();
    const changed = source + "more\n";
    render(session, changed).queue.drain();
    expect(column.isEqualNode(oneShot(changed))).toBe(true);
  });

  test("a render stopped after its last piece never counts as shown", () => {
    const session = newSession();
    const { queue, shown } = render(session, plainSections(200), unpaced);
    queue.runNext();
    session.stop();
    queue.drain();
    expect(session.column.isEqualNode(oneShot(plainSections(200)))).toBe(true);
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
      const { queue, shown } = render(newSession(column), source, tiny, waiting.libraries);
      queue.drain();
      const elements = [...column.children];
      expect(elements).toHaveLength(before);
      elements.forEach((node, i) => expect(node.isEqualNode(expected.children[i])).toBe(true));
      expect(needsThem(expected.children[before])).toBe(true);
      expect(shown).not.toHaveBeenCalled();
      await loadAndDrain(waiting, queue);
      expect(shown).toHaveBeenCalledTimes(1);
      expect(column.isEqualNode(expected)).toBe(true);
      expect(htmlOf(shown.mock.calls[0][0])).toBe(md.render(source, {}));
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
    const { queue, shown } = render(newSession(column), source, tiny, waiting.libraries);
    queue.drain();
    expect(shown).toHaveBeenCalledTimes(1);
    expect(column.isEqualNode(oneShot(source))).toBe(true);
    // They still load, for the texts that follow, once the first screen is drawn.
    expect(waiting.load.mock.calls.length).toBeLessThanOrEqual(1);
  });

  test("a render stopped while it waits for them names the pieces the column shows", async () => {
    const source = "# T\n\ntext\n\n```js\nlet c;\n```\n\nend\n";
    const session = newSession();
    const { column } = session;
    const waiting = loadingLibraries();
    const { queue, shown } = render(session, source, tiny, waiting.libraries);
    session.stop();
    const pieces = session.shownPieces;
    expect(md.render(source, {}).startsWith(htmlOf(pieces))).toBe(true);
    expect(column.innerHTML).toBe(oneShot(source).innerHTML.slice(0, column.innerHTML.length));
    expect(column.querySelector("pre")).toBeNull();
    await loadAndDrain(waiting, queue);
    // Stopped for good: the newer text's render takes the column from here.
    expect(shown).not.toHaveBeenCalled();
    expect(column.querySelector("pre")).toBeNull();
    render(session, source + "more\n").queue.drain();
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
    const session = newSession();
    render(session, earlier).queue.drain();
    render(session, later).queue.drain();
    expect(styled(document.documentElement)).toBe(expected);
  });
});

describe("what goes with the column's content elsewhere", () => {
  test.each([
    ["a different document empties the column", "# b\n\nother\n", 1],
    ["the same HTML again does not", "# a\n\ntext\n\n", 0],
  ])("%s", (_, later, emptied) => {
    const onEmptied = vi.fn();
    const session = createColumnSession({ column: document.createElement("div"), md, onEmptied });
    render(session, "# a\n\ntext\n").queue.drain();
    onEmptied.mockClear();
    render(session, later).queue.drain();
    expect(onEmptied).toHaveBeenCalledTimes(emptied);
  });
});
