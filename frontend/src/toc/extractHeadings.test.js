import { beforeEach, describe, expect, test, vi } from "vitest";
import { createRenderer } from "../markdown/createRenderer.js";
import { sanitizeToFragment } from "../markdown/sanitizeHtml.js";
import { extractHeadings } from "./extractHeadings.js";
import { readHeadings } from "./readHeadings.js";

let md;
beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  md = createRenderer();
});

// The records of the entries, flattened, from Markdown through the page's pipeline.
function flat(items) {
  return items.flatMap(({ level, title, anchor, children }) => [
    [level, title, anchor],
    ...flat(children),
  ]);
}
const entriesOf = (source) => flat(extractHeadings(sanitizeToFragment(md.render(source, {}))));

describe("extractHeadings", () => {
  test.each([
    ["plain", "## Hello World", [[2, "Hello World", "hello-world"]]],
    [
      "CJK, percent-encoded id",
      "# 安装\n\n## 配置 两步",
      [
        [1, "安装", "%E5%AE%89%E8%A3%85"],
        [2, "配置 两步", "%E9%85%8D%E7%BD%AE-%E4%B8%A4%E6%AD%A5"],
      ],
    ],
    [
      "duplicates",
      "## Usage\n\n## Usage\n\n## Usage-1",
      [
        [2, "Usage", "usage"],
        [2, "Usage", "usage-1"],
        [2, "Usage-1", "usage-1-1"],
      ],
    ],
    [
      "inline code and emphasis",
      "## `foo()` *API* **now**",
      [[2, "foo() API now", "foo()-api-now"]],
    ],
    [
      "typographer",
      '## "Quoted" -- it\'s',
      [[2, "“Quoted” – it’s", "%E2%80%9Cquoted%E2%80%9D-%E2%80%93-it%E2%80%99s"]],
    ],
    [
      "escaped # keeps its own #",
      "## \\#tag\n\n## \\#\\#two",
      [
        [2, "#tag", "%23tag"],
        [2, "##two", "%23%23two"],
      ],
    ],
    [
      "first empty heading skipped, second listed with an empty title",
      "#\n\n## A\n\n#",
      [
        [2, "A", "a"],
        [1, "", "-1"],
      ],
    ],
    [
      "in a block quote and a list",
      "> ## Quoted\n\n- ### Listed\n\n1. #### Numbered",
      [
        [2, "Quoted", "quoted"],
        [3, "Listed", "listed"],
        [4, "Numbered", "numbered"],
      ],
    ],
    [
      "raw HTML headings: with an id listed, without skipped",
      '<h2 id="raw">#Raw</h2>\n\n<h3>no id</h3>\n\n<h3 id="">empty id</h3>\n\n<div><h4 id="inner">Inner <em>em</em></h4></div>',
      [
        [2, "Raw", "raw"],
        [4, "Inner em", "inner"],
      ],
    ],
    ["no headings", "text only\n\n    # indented code", []],
  ])("%s", (_, source, entries) => {
    expect(entriesOf(source)).toEqual(entries);
  });

  test("a formula contributes the characters of its typeset form, not its TeX", () => {
    const [[, title, anchor]] = entriesOf("## Area $\\pi r^2$ of a circle");
    expect(anchor).toBe("area-of-a-circle");
    expect(title).toMatch(/^Area π\s*r\s*2\s*of a circle$/);
    expect(title).not.toContain("\\pi");
  });

  test("the levels nest as the headings do", () => {
    const tree = extractHeadings(sanitizeToFragment(md.render("# A\n\n### B\n\n## C\n\n# D", {})));
    expect(tree.map((i) => [i.title, i.children.map((c) => c.title)])).toEqual([
      ["A", ["B", "C"]],
      ["D", []],
    ]);
  });

  test("reads the shown nodes themselves and leaves them as they are", () => {
    const column = document.createElement("div");
    column.innerHTML = '<h2 id="x"># X</h2><p>text</p>';
    const before = column.innerHTML;
    expect(flat(extractHeadings(column))).toEqual([[2, "X", "x"]]);
    expect(column.innerHTML).toBe(before);
  });
});

describe("readHeadings", () => {
  test("reads any element or fragment that holds the document", () => {
    const fragment = document.createRange().createContextualFragment('<h5 id="f"># F</h5>');
    expect(readHeadings(fragment)).toEqual([{ level: 5, title: "F", anchor: "f" }]);
  });
});
