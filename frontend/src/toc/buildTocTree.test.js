import { describe, expect, test } from "vitest";
import { buildTocTree } from "./buildTocTree.js";

// "h1 A, h2 B" → records; a tree → "A [B]", children in brackets.
function headings(list) {
  return list.split(", ").map((entry) => {
    const [tag, name] = entry.split(" ");
    return { level: Number(tag[1]), title: name, anchor: name.toLowerCase() };
  });
}

function written(items) {
  return items
    .map(({ title, children }) => (children.length ? `${title} [${written(children)}]` : title))
    .join(", ");
}

describe("buildTocTree", () => {
  test.each([
    ["h1 A, h2 B, h3 C, h2 D, h1 E", "A [B [C], D], E"],
    ["h1 A, h3 B, h2 C", "A [B, C]"],
    ["h3 A, h3 B, h2 C, h3 D", "A, B, C [D]"],
    ["h2 A, h2 B", "A, B"],
    ["h2 A, h1 B, h2 C", "A, B [C]"],
    ["h1 A, h2 B, h3 C, h4 D, h2 E", "A [B [C [D]], E]"],
    // A document that begins below level 1 and climbs back.
    ["h3 A, h2 B, h3 C", "A, B [C]"],
    ["h6 A, h1 B, h6 C, h5 D, h6 E", "A, B [C, D [E]]"],
  ])("%s → %s", (list, tree) => {
    expect(written(buildTocTree(headings(list)))).toBe(tree);
  });

  test("entries keep level, title and anchor; no list is shared", () => {
    const [a] = buildTocTree([
      { level: 2, title: "安装", anchor: "%E5%AE%89%E8%A3%85" },
      { level: 4, title: "x", anchor: "x" },
    ]);
    expect(a).toEqual({
      level: 2,
      title: "安装",
      anchor: "%E5%AE%89%E8%A3%85",
      children: [{ level: 4, title: "x", anchor: "x", children: [] }],
    });
    expect(buildTocTree([])).toEqual([]);
  });
});
