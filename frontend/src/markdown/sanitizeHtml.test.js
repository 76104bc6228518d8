import { beforeAll, describe, expect, test, vi } from "vitest";
import { createRenderer } from "./createRenderer.js";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { sanitizeHtml, sanitizeToFragment, sanitizerLeavesAlone } from "./sanitizeHtml.js";

let md;
beforeAll(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  md = createRenderer();
});

const clean = (source) => sanitizeHtml(md.render(source, {}));

describe("what the renderer makes survives unchanged", () => {
  test.each([
    ["headings, permalinks and their links", "# Images\n\n## Title\n\n### cookie\n\n## 安装"],
    ["links asking for a new window", "[a](https://a.org) <https://b.org> www.c.org"],
    [
      "coloured, plain, diagram and indented code",
      "```js\nlet a = '<b>';\n```\n\n```\nx\n```\n\n```mermaid\nA-->B\n```\n\n    code",
    ],
    [
      "inline and display math with KaTeX's styles and SVG",
      "$\\sqrt{x^2}$ and $\\overrightarrow{AB}$\n\n$$\\frac{a}{b}$$ (2)\n\ntext\n$$y$$",
    ],
    [
      "tables, lists, quotes, strikethrough and images",
      "| a | b |\n|:-|-:|\n| 1 | 2 |\n\n- x\n  1. y\n\n> q\n\n~~s~~ ![i](/local-image.png?path=%2Ftmp%2Fa.png)",
    ],
  ])("%s", (_, source) => {
    const html = md.render(source, {});
    const root = document.createElement("div");
    root.innerHTML = html;
    const cleaned = document.createElement("div");
    cleaned.innerHTML = sanitizeHtml(html);
    expect(cleaned.innerHTML).toBe(root.innerHTML);
  });
});

describe("the document's raw HTML survives", () => {
  test.each([
    ['<span style="color: red" class="note" id="n1" title="t">x</span>'],
    ['<details open=""><summary>More</summary>hidden</details>'],
    ['<input type="checkbox" checked="" disabled="">'],
    ['<img src="https://a.org/i.png" alt="a" width="20">'],
    ['<h2 id="links">Raw heading</h2>'],
    ['<a href="mailto:me@a.org" title="t">me</a>'],
    ["<kbd>Ctrl</kbd> <sub>1</sub> <sup>2</sup> <mark>m</mark>"],
    ['<svg width="10" height="10"><circle cx="5" cy="5" r="4"></circle></svg>'],
  ])("%s", (fragment) => {
    expect(sanitizeHtml(fragment)).toBe(fragment);
  });

  test("a style element at the very start of the document", () => {
    expect(clean("<style>p { color: red }</style>\n\ntext")).toContain(
      "<style>p { color: red }</style>",
    );
  });
});

describe("whatever can run script goes", () => {
  test.each([
    ["<script>alert(1)</script>", ""],
    ['<iframe src="https://a.org"></iframe>', ""],
    ['<object data="x.swf"></object><embed src="x.swf">', ""],
    ['<frameset><frame src="x"></frameset>', ""],
    ['<img src="a.png" onerror="alert(1)">', '<img src="a.png">'],
    ['<p onclick="alert(1)" onmouseover="x()">p</p>', "<p>p</p>"],
    ['<a href="javascript:alert(1)">j</a>', "<a>j</a>"],
    ['<a href="JaVaScRiPt:alert(1)">j</a>', "<a>j</a>"],
    ['<a href="jav&#x09;ascript:alert(1)">j</a>', "<a>j</a>"],
    ['<a href="data:text/html,<script>alert(1)</script>">d</a>', "<a>d</a>"],
    ['<svg onload="alert(1)"><script>alert(2)</script></svg>', "<svg></svg>"],
    [
      '<svg><a xlink:href="javascript:alert(1)"><text>t</text></a></svg>',
      "<svg><a><text>t</text></a></svg>",
    ],
    [
      '<form action="javascript:alert(1)"><button formaction="javascript:x()">b</button></form>',
      "<form><button>b</button></form>",
    ],
    ['<meta http-equiv="refresh" content="0;url=javascript:alert(1)">', ""],
    ['<base href="javascript:alert(1)//">', ""],
    ['<math><mtext><table><mglyph><style><img src=x onerror="alert(1)">', null],
    // Outside headings the guard against clobbering document properties stays.
    ['<img id="createElement" name="body" src="a.png">', '<img src="a.png">'],
  ])("%s", (dirty, expected) => {
    const cleaned = sanitizeHtml(dirty);
    if (expected !== null) expect(cleaned).toBe(expected);
    expect(cleaned).not.toMatch(/onerror|onload|onclick|<script|javascript:/i);
  });

  test("raw HTML inside a Markdown document is cleaned the same way", () => {
    const html = clean('# Title\n\n<img src="x.png" onerror="alert(1)">\n\n[ok](https://a.org)');
    expect(html).toContain('<h1 id="title" tabindex="-1">');
    expect(html).toContain('<img src="x.png">');
    expect(html).toContain('target="_blank" rel="noopener noreferrer"');
    expect(html).not.toContain("onerror");
  });
});

describe("markup without raw HTML is parsed without a cleaning pass when that changes nothing", () => {
  const fixture = readFileSync(
    resolve(__dirname, "../../../tests/e2e/fixtures/rendering/every-construct.md"),
    "utf8",
  );
  // The permalinks' symbol is an inline HTML token without a tag.
  const isMarkup = (token) => token.type.startsWith("html_") && token.content.includes("<");
  const noRawHtml = (source) =>
    md
      .parse(source, {})
      .every((token) => !isMarkup(token) && !(token.children ?? []).some(isMarkup));
  const serialised = (fragment) => {
    const root = document.createElement("div");
    root.append(fragment);
    return root;
  };
  const bothWays = (html) => [
    serialised(sanitizeToFragment(html, { rawHtml: false })),
    serialised(sanitizeToFragment(html)),
  ];

  test.each([
    [
      "every construct of the rendering fixture, raw HTML left out",
      fixture.replace(/<[^>\n]*>/g, ""),
    ],
    [
      "math of many kinds",
      "$\\overbrace{ab}$ $\\boxed{x}$ $\\cancel{y}$ $\\xrightarrow{f}$ $\\text{t}$ $\\operatorname{op}$\n\n" +
        "$$\\begin{pmatrix}1&2\\\\3&4\\end{pmatrix}$$\n\n$$\\sqrt[3]{\\frac{a}{b}}$$ (7)\n\n$\\R^n$",
    ],
    [
      "links, images and headings that documents write",
      '# Über "quotes" & <3\n\n## Über "quotes" & <3\n\n[a](https://a.org/?q=1&r=<2> "T & \'t\'") ' +
        '<mailto:x@y.org> www.z.org ![alt *em*](/local-image.png?path=%2Fa%20b.png "t")\n\n' +
        "[rel](../other.md#part) [frag](#über)\n",
    ],
    [
      "lists, tables and code",
      '3. three\n4. four\n\n- [ ] box\n\n| a | b |\n|:-:|--:|\n| `|` | x |\n\n```js title="x"\nlet a = "<b>";\n```\n',
    ],
  ])("%s", (_, source) => {
    expect(noRawHtml(source)).toBe(true);
    const html = md.render(source, {});
    expect(sanitizerLeavesAlone(html)).toBe(true);
    const [parsed, cleaned] = bothWays(html);
    expect(parsed.innerHTML).toBe(cleaned.innerHTML);
    expect(parsed.isEqualNode(cleaned)).toBe(true);
  });

  test.each([
    ["an address the cleaning pass refuses", "[a](ssh://host/x) [b](irc:chan)"],
    ["a data address on a link", "[a](data:image/png;base64,AAAA)"],
    ["a title with blanks at its ends", '[a](https://a.org " padded ")'],
    ["a title that would end a comment", '[a](https://a.org "a --> b")'],
    ["a title that would end a style element", '[a](https://a.org "</style>")'],
    ["an image text with a blank at its end", "![alt ](https://a.org/i.png)"],
  ])("%s goes through the cleaning pass", (_, source) => {
    const html = md.render(source, {});
    expect(sanitizerLeavesAlone(html)).toBe(false);
    const [parsed, cleaned] = bothWays(html);
    expect(parsed.innerHTML).toBe(cleaned.innerHTML);
  });

  test("random documents: whenever the check passes, parsing alone gives the cleaned nodes", () => {
    const addresses = [
      "https://a.org/x?y=1&z=2",
      "mailto:a@b.org",
      "ftp://f.org",
      "ssh://h",
      "irc:c",
      "obsidian://open?x",
      "/local-image.png?path=%2Fa.png",
      "../doc.md#x",
      "#frag",
      "tel:+123",
      "data:image/png;base64,AA",
      "data:text/html,x",
      "app://morvel.localhost/x",
      "file:///etc/x",
      "javascript:alert(1)",
      "//other.org",
      "%20x",
      "<a b>",
      "x&y",
    ];
    const titles = [
      "",
      "t",
      " lead",
      "trail ",
      "a --> b",
      "x ]> y",
      "</title>",
      'a"b',
      "<b>",
      "&amp;",
    ];
    const words = ["word", '"q"', "&", "<3", "]>", "-->", "`c`", "$x^2$", "*em*", "\\<", "»"];
    let seed = 7;
    const pick = (list) => list[(seed = (seed * 16807) % 2147483647) % list.length];
    const title = () => (pick(titles) ? ` "${pick(titles).replace(/"/g, '\\"')}"` : "");
    let checked = 0;
    for (let n = 0; n < 1500; n++) {
      const source =
        `## ${pick(words)} ${pick(words)}\n\n${pick(words)} [${pick(words)}](<${pick(addresses)}>${title()}) ` +
        `![${pick(words)}](<${pick(addresses)}>${title()}) ${pick(words)}\n\n` +
        "```" +
        pick(["js", "mermaid", "a&b", ""]) +
        "\n" +
        pick(words) +
        "\n```\n";
      const html = md.render(source, {});
      if (!noRawHtml(source) || !sanitizerLeavesAlone(html)) continue;
      checked++;
      const [parsed, cleaned] = bothWays(html);
      expect(parsed.isEqualNode(cleaned), source).toBe(true);
    }
    // Enough of them take the quick way for the comparison to mean something.
    expect(checked).toBeGreaterThan(30);
  });
});
