// Front matter, alerts, footnotes and task lists: what the pipeline makes of
// them, and that the column shown a piece at a time holds the nodes of the
// whole render, also after the saves that the column's own tables make.
import { afterEach, beforeAll, describe, expect, test, vi } from "vitest";
import { createRenderer } from "./createRenderer.js";
import { loadAllLibraries } from "./codeAndMathLibraries.js";
import { sanitizeHtml, sanitizeToFragment, sanitizerLeavesAlone } from "./sanitizeHtml.js";
import { DEFAULT_SIZES } from "../render/columnRender.js";
import { createColumnSession } from "../render/columnSession.js";
import { withTextJoined } from "../render/renderEquivalence.testing.js";

let md;
beforeAll(async () => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  await loadAllLibraries();
  md = createRenderer();
});
afterEach(() => console.info.mockClear());

const render = (source) => sanitizeHtml(md.render(source, {}));

function shown(source) {
  const box = document.createElement("div");
  box.innerHTML = render(source);
  return box;
}

describe("task lists", () => {
  test.each([
    [
      "open and done items",
      "- [ ] todo\n- [x] done\n- [X] also\n",
      '<ul class="contains-task-list">\n' +
        '<li class="task-list-item"><input class="task-list-item-checkbox" disabled="" type="checkbox"> todo</li>\n' +
        '<li class="task-list-item"><input class="task-list-item-checkbox" checked="" disabled="" type="checkbox"> done</li>\n' +
        '<li class="task-list-item"><input class="task-list-item-checkbox" checked="" disabled="" type="checkbox"> also</li>\n' +
        "</ul>\n",
    ],
    [
      "mixed with a plain item and an ordered list",
      "1. [ ] first\n2. plain\n",
      '<ol class="contains-task-list">\n' +
        '<li class="task-list-item"><input class="task-list-item-checkbox" disabled="" type="checkbox"> first</li>\n' +
        "<li>plain</li>\n</ol>\n",
    ],
    [
      "not a task: no text after the box, or no space",
      "- [ ]\n- [x]done\n- [y] other\n",
      "<ul>\n<li>[ ]</li>\n<li>[x]done</li>\n<li>[y] other</li>\n</ul>\n",
    ],
    ["a box not first in the item", "- a [ ] b\n", "<ul>\n<li>a [ ] b</li>\n</ul>\n"],
  ])("%s", (_, source, html) => {
    expect(render(source)).toBe(html);
  });

  test("nested items carry their own box, checked or not, the text stays selectable text", () => {
    const box = shown("- [x] outer **bold**\n  - [ ] inner\n  - plain\n");
    const boxes = box.querySelectorAll("input");
    expect([...boxes].map((input) => [input.checked, input.disabled])).toEqual([
      [true, true],
      [false, true],
    ]);
    expect(box.querySelector("li").firstChild.textContent).toBe("");
    expect(box.querySelector("li strong").textContent).toBe("bold");
    expect(box.querySelectorAll("ul.contains-task-list")).toHaveLength(2);
  });
});

describe("alerts", () => {
  test.each([
    ["NOTE", "note", "Note"],
    ["TIP", "tip", "Tip"],
    ["IMPORTANT", "important", "Important"],
    ["WARNING", "warning", "Warning"],
    ["CAUTION", "caution", "Caution"],
    ["note", "note", "Note"],
    ["Warning", "warning", "Warning"],
  ])("[!%s] is a call-out of its kind with GitHub's title and an icon", (marker, kind, title) => {
    const box = shown(`> [!${marker}]\n> Some *text*.\n`);
    const alert = box.firstElementChild;
    expect(alert.tagName).toBe("DIV");
    expect(alert.className).toBe(`markdown-alert markdown-alert-${kind}`);
    const heading = alert.querySelector(".markdown-alert-title");
    expect(heading.textContent).toBe(title);
    expect(heading.querySelector("svg.octicon[aria-hidden=true] path")).not.toBeNull();
    expect(alert.lastElementChild.outerHTML).toBe("<p>Some <em>text</em>.</p>");
    expect(box.querySelector("blockquote")).toBeNull();
  });

  test("its content is any Markdown: lists, code, a quote, a heading", () => {
    const box = shown(
      "> [!TIP]\n> - one\n> - two\n>\n> ```js\n> let a;\n> ```\n> > quoted\n> ## Inside\n",
    );
    const alert = box.querySelector(".markdown-alert-tip");
    expect([...alert.children].map((child) => child.tagName)).toEqual([
      "P",
      "UL",
      "PRE",
      "BLOCKQUOTE",
      "H2",
    ]);
    expect(alert.querySelector("h2").id).toBe("inside");
  });

  // What GitHub shows as an ordinary quote.
  test.each([
    ["text after the marker", "> [!NOTE] on the same line\n> more\n"],
    ["an unknown kind", "> [!DANGER]\n> text\n"],
    ["nothing below the marker", "> [!NOTE]\n"],
    ["a space inside the brackets", "> [ !NOTE]\n> text\n"],
    ["inside a list", "- > [!NOTE]\n  > text\n"],
    ["inside a quote", "> > [!NOTE]\n> > text\n"],
  ])("a look-alike stays a quote: %s", (_, source) => {
    const box = shown(source);
    expect(box.querySelector(".markdown-alert")).toBeNull();
    expect(box.querySelector("blockquote").textContent).toContain("[");
  });

  test("its markup needs no cleaning pass: parsed alone it gives the cleaned nodes", () => {
    const html = md.render("> [!CAUTION]\n> [a](https://a.org) and `code`\n", {});
    expect(sanitizerLeavesAlone(html)).toBe(true);
    const parsed = document.createElement("div");
    parsed.append(sanitizeToFragment(html, { rawHtml: false }));
    const cleaned = document.createElement("div");
    cleaned.append(sanitizeToFragment(html));
    expect(parsed.isEqualNode(cleaned)).toBe(true);
    expect(cleaned.querySelector("svg path")).not.toBeNull();
  });
});

describe("front matter", () => {
  const table = (rows) =>
    '<table class="front-matter">\n<tbody>\n' +
    rows.map(([key, value]) => `<tr><th scope="row">${key}</th><td>${value}</td></tr>\n`).join("") +
    "</tbody>\n</table>\n";

  test.each([
    [
      "keys and values",
      "---\ntitle: Supported Functions\nid: supported\n---\n",
      table([
        ["title", "Supported Functions"],
        ["id", "supported"],
      ]),
    ],
    ["closed by three dots", "---\nlayout: post\n...\n", table([["layout", "post"]])],
    [
      "line ends of CRLF and a byte order mark before it",
      "\uFEFF---\r\ndraft: true\r\nweight: 3\r\n---\r\n",
      table([
        ["draft", "true"],
        ["weight", "3"],
      ]),
    ],
    [
      "nested values: lists joined, maps as lines, deeper maps on one",
      "---\ntags: [a, b]\nauthor:\n  name: Ann\n  links:\n    web: w\n    mail: m\nempty:\n---\n",
      table([
        ["tags", "a, b"],
        ["author", "name: Ann\nlinks: web: w; mail: m"],
        ["empty", ""],
      ]),
    ],
    [
      "markup in keys and values is text",
      '---\n"<b>k</b>": <img src=x onerror=alert(1)>\n---\n',
      table([["&lt;b&gt;k&lt;/b&gt;", "&lt;img src=x onerror=alert(1)&gt;"]]),
    ],
    ["empty", "---\n---\ntext\n", "<p>text</p>\n"],
    ["only a comment", "---\n# nothing yet\n---\ntext\n", "<p>text</p>\n"],
    [
      "YAML that does not parse is its source in a code block",
      "---\ntitle: [unclosed\n---\ntext\n",
      '<pre class="hljs front-matter-source"><code>title: [unclosed</code></pre>\n<p>text</p>\n',
    ],
    [
      "YAML that is no map of keys is its source too",
      "---\ntitle: a\ntitle: b\n---\n",
      '<pre class="hljs front-matter-source"><code>title: a\ntitle: b</code></pre>\n',
    ],
  ])("%s", (_, source, html) => {
    expect(render(source)).toBe(html);
  });

  // Markdown as it always was.
  test.each([
    ["a rule later in a document", "text\n\n---\ntitle: x\n---\n"],
    ["a rule and prose first, as markdown-it's sample has", "---\n__Ad :)__\n\n- x\n\n---\n# H\n"],
    ["no closing line", "---\ntitle: x\n\n# H\n"],
    ["an indented opening line", " ---\ntitle: x\n---\n"],
    ["an opening line of four hyphens", "----\ntitle: x\n---\n"],
    ["inside a quote", "> ---\n> title: x\n> ---\n"],
  ])("no front matter: %s", (_, source) => {
    expect(md.parse(source, {}).some((token) => token.type === "front_matter")).toBe(false);
  });

  test("it gives no heading, no id, and the first heading keeps its id", () => {
    const box = shown("---\nid: supported\ntitle: Supported Functions\n---\n\n# Supported\n");
    expect([...box.querySelectorAll("[id]")].map((element) => element.id)).toEqual(["supported"]);
    expect(box.querySelectorAll("h1, h2")).toHaveLength(1);
    expect(box.querySelector("hr")).toBeNull();
  });
});

describe("footnotes", () => {
  const notes = (items) =>
    '<hr class="footnotes-sep">\n<section class="footnotes">\n<ol class="footnotes-list">\n' +
    items.join("") +
    "</ol>\n</section>\n";
  const ref = (n, sub = 0) =>
    `<sup class="footnote-ref"><a href="#fn:${n}" id="fnref:${n}${sub ? `:${sub}` : ""}">${n}</a></sup>`;
  const back = (n, sub = 0) =>
    ` <a href="#fnref:${n}${sub ? `:${sub}` : ""}" class="footnote-backref">\u21a9\uFE0E</a>`;
  const note = (n, html, count = 1) => {
    let backs = "";
    for (let sub = 0; sub < count; sub++) backs += back(n, sub);
    return `<li id="fn:${n}" class="footnote-item"><p>${html}${backs}</p>\n</li>\n`;
  };

  test.each([
    [
      "numbered",
      "A[^1].\n\n[^1]: The note.\n",
      `<p>A${ref(1)}.</p>\n` + notes([note(1, "The note.")]),
    ],
    [
      "named, numbered by first reference",
      "A[^b] B[^a].\n\n[^a]: Alpha.\n[^b]: Beta.\n",
      `<p>A${ref(1)} B${ref(2)}.</p>\n` + notes([note(1, "Beta."), note(2, "Alpha.")]),
    ],
    [
      "referenced twice: one back link to each reference",
      "A[^n] B[^n].\n\n[^n]: Twice.\n",
      `<p>A${ref(1)} B${ref(1, 1)}.</p>\n` + notes([note(1, "Twice.", 2)]),
    ],
    [
      "defined before use",
      "[^n]: First.\n\nText[^n].\n",
      `<p>Text${ref(1)}.</p>\n` + notes([note(1, "First.")]),
    ],
    ["unused: no list", "Text.\n\n[^n]: Never used.\n", "<p>Text.</p>\n"],
    ["undefined: the text stays", "Text[^none].\n", "<p>Text[^none].</p>\n"],
    [
      "inside a list and a quote",
      "- A[^n]\n\n> B[^m]\n\n[^n]: In a list.\n[^m]: In a quote.\n",
      `<ul>\n<li>A${ref(1)}</li>\n</ul>\n<blockquote>\n<p>B${ref(2)}</p>\n</blockquote>\n` +
        notes([note(1, "In a list."), note(2, "In a quote.")]),
    ],
    [
      "inline, with markup and typography",
      'A^[an *inline* "note"].\n',
      `<p>A${ref(1)}.</p>\n` + notes([note(1, "an <em>inline</em> “note”")]),
    ],
  ])("%s", (_, source, html) => {
    expect(render(source)).toBe(html);
  });

  test("a note of several blocks ends with its back links", () => {
    const box = shown("A[^n].\n\n[^n]: One.\n\n    Two.\n\n    - three\n");
    const item = box.querySelector("li#fn\\:1");
    // After a list, the back link stands alone at the end of the note.
    expect([...item.children].map((child) => child.tagName)).toEqual(["P", "P", "UL", "A"]);
    expect(item.lastElementChild.className).toBe("footnote-backref");
  });

  test("ids never meet a heading's, every reference is reachable", () => {
    const box = shown("# fn1\n\n## fnref1\n\n# fn:1\n\nA[^x] B[^x] C[^y].\n\n[^x]: X.\n[^y]: Y.\n");
    const ids = [...box.querySelectorAll("[id]")].map((element) => element.id);
    expect(new Set(ids).size).toBe(ids.length);
    for (const link of box.querySelectorAll("sup a, a.footnote-backref")) {
      expect(box.querySelector(`[id="${link.getAttribute("href").slice(1)}"]`)).not.toBeNull();
    }
    expect(box.querySelectorAll("a.footnote-backref")).toHaveLength(3);
  });

  test("the notes' markup needs no cleaning pass: parsed alone it gives the cleaned nodes", () => {
    const html = md.render("A[^n] B[^n] C^[x].\n\n[^n]: [link](https://a.org) `c`.\n", {});
    expect(sanitizerLeavesAlone(html)).toBe(true);
    const parsed = document.createElement("div");
    parsed.append(sanitizeToFragment(html, { rawHtml: false }));
    const cleaned = document.createElement("div");
    cleaned.append(sanitizeToFragment(html));
    expect(parsed.isEqualNode(cleaned)).toBe(true);
    expect(cleaned.querySelectorAll("a[id], li[id]")).toHaveLength(5);
  });
});

// --- The column rendered in pieces -----------------------------------------

// Everything to be done later runs when the test drains the queue.
function renderInto(session, source, sizes) {
  const queue = [];
  const done = vi.fn();
  session.render(source, {
    schedule: (step) => queue.push(step),
    sizes,
    libraries: null,
    onShown: () => done(session.shownPieces),
  });
  while (queue.length) queue.shift()();
  return done.mock.calls[0]?.[0] ?? [];
}

const tiny = {
  ...DEFAULT_SIZES,
  firstScreenStep: 1,
  firstPieceLength: 1,
  pieceLength: 1,
  parseLines: 1,
  taskMs: 0,
  tailSource: Infinity,
};
const keepingEnds = { ...tiny, tailSource: 1, changedSource: Infinity, changedHtml: Infinity };

function longParagraphs(count, first) {
  let text = "";
  for (let n = first; n < first + count; n++)
    text += `Paragraph ${n}: ${"some prose ".repeat(40)}\n\n`;
  return text;
}

function wholeFromString(source) {
  const column = document.createElement("div");
  column.innerHTML = sanitizeHtml(md.render(source, {}));
  return column;
}
function wholeFromNodes(source) {
  const nodes = document.createElement("div");
  nodes.append(sanitizeToFragment(md.render(source, {})));
  const column = document.createElement("div");
  column.innerHTML = nodes.innerHTML;
  return column;
}

// With the smallest pieces every block's edge is a piece's; with the app's
// sizes the documents come three times between long paragraphs, long enough
// to be cut into several pieces and to keep an end after a change.
const sizeSets = [
  {
    name: "tiny pieces",
    sizes: tiny,
    endSizes: keepingEnds,
    long: (text) => text,
    whole: wholeFromString,
    asSet: (column) => column,
  },
  {
    name: "the app's sizes",
    sizes: DEFAULT_SIZES,
    endSizes: DEFAULT_SIZES,
    long: (text) => {
      let long = "";
      for (let n = 0; n < 3; n++) long += longParagraphs(25, 25 * n) + text;
      return long + longParagraphs(25, 75);
    },
    whole: wholeFromNodes,
    asSet: withTextJoined,
  },
];

// The saves of the column's own tables.
const halfway = (text) => text.indexOf("\n\n", Math.floor(text.length / 2));
const changes = [
  ["text added at the end", (text) => text + "\n\ntail *added*\n"],
  ["the end cut off", (text) => text.slice(0, Math.floor(text.length * 0.6))],
  [
    "a letter put in halfway",
    (text) =>
      text.slice(0, Math.floor(text.length / 2)) + "X" + text.slice(Math.floor(text.length / 2)),
  ],
  ["a heading put first", (text) => "# First\n\n" + text],
  [
    "a paragraph taken out halfway",
    (text) => {
      const at = halfway(text);
      const next = text.indexOf("\n\n", at + 2);
      return at < 0 || next < 0 ? text : text.slice(0, at) + text.slice(next);
    },
  ],
  ["the start taken out", (text) => text.slice(text.indexOf("\n\n") + 2)],
  // Every later note's number changes, and the list at the end.
  ["a footnote reference put first", (text) => "See[^1] and[^far].\n\n" + text],
  ["the first footnote reference taken out", (text) => text.replace(/\[\^[^\]]*\](?!:)/, "")],
];

function piecesTables(documents) {
  const rows = (make) =>
    sizeSets.flatMap((set) =>
      documents.flatMap(([name, text]) => make(set, `${name} (${set.name})`, set.long(text))),
    );

  test.each(rows((set, name, text) => [[name, text, set]]))(
    "%s: in pieces as whole",
    (_, source, { sizes, whole, asSet }) => {
      const column = document.createElement("div");
      const pieces = renderInto(createColumnSession({ column, md }), source, sizes);
      expect(asSet(column).isEqualNode(whole(source))).toBe(true);
      expect(pieces.map((piece) => piece.html).join("")).toBe(md.render(source, {}));
    },
  );

  test.each(
    rows((set, name, text) =>
      changes.map(([change, make]) => [`${name}: ${change}`, text, make(text), set]),
    ),
  )("%s", (_, before, after, { sizes, endSizes, whole, asSet }) => {
    for (const used of [sizes, endSizes]) {
      const column = document.createElement("div");
      const session = createColumnSession({ column, md });
      renderInto(session, before, used);
      const pieces = renderInto(session, after, used);
      expect(asSet(column).isEqualNode(whole(after))).toBe(true);
      expect(pieces.map((piece) => piece.html).join("")).toBe(md.render(after, {}));
    }
  });
}

describe("in pieces, task lists", () => {
  piecesTables([
    ["nested", "- [ ] a\n  - [x] b\n    - [ ] c\n- d\n\ntext\n"],
    ["mixed with plain items", "1. plain\n2. [x] done\n\n- [ ] loose\n\n- [X] items\n"],
  ]);
});

describe("in pieces, alerts", () => {
  piecesTables([
    [
      "each kind",
      ["NOTE", "TIP", "IMPORTANT", "WARNING", "CAUTION"]
        .map((kind) => `> [!${kind}]\n> text of ${kind}\n`)
        .join("\n"),
    ],
    [
      "nested content and look-alikes",
      "> [!NOTE]\n> - a\n>\n> > b\n\n> [!TIP] same line\n\n> [!WARNING]\n> x\n",
    ],
  ]);
});

describe("in pieces, front matter", () => {
  piecesTables([
    ["valid", "---\ntitle: T\ntags: [a, b]\n---\n\n# T\n\ntext\n\n---\n\nafter a rule\n"],
    ["invalid", "---\ntitle: [x\n---\n# H\n"],
    ["a BOM and CRLF", "\uFEFF---\r\na: 1\r\n...\r\n\r\ntext\r\n"],
  ]);
});

describe("in pieces, footnotes", () => {
  piecesTables([
    [
      "defined first, referenced below, twice",
      "[^far]: Defined at the top.\n\n# Start\n\nOne[^far] and[^1].\n\nTwo[^far].\n\n[^1]: Numbered.\n",
    ],
    ["inline notes only", "A^[first *note*].\n\n# H\n\nB^[second].\n\nC.\n"],
    [
      "in a list and a quote, one unused",
      "- a[^l]\n- b\n\n> q[^q]\n\n[^l]: List.\n\n    More.\n[^q]: Quote.\n[^u]: Unused.\n",
    ],
  ]);
});
