import { beforeEach, describe, expect, test, vi } from "vitest";

// Fresh modules for every test: the page's animations are kept once found.
let DRAWING_SHEET_COPY_ATTRIBUTE, DRAWING_SHEET_COPIES_ATTRIBUTE;
let dropDrawingSheetCopies, moveDrawingSheetsToEnd;
let createDrawingPlacement;
beforeEach(async () => {
  vi.resetModules();
  ({
    DRAWING_SHEET_COPY_ATTRIBUTE,
    DRAWING_SHEET_COPIES_ATTRIBUTE,
    dropDrawingSheetCopies,
    moveDrawingSheetsToEnd,
  } = await import("./drawingSheets.js"));
  ({ createDrawingPlacement } = await import("./drawingPlacement.js"));
});

// The page's stylesheet holds Mermaid's two animations; jsdom gives SVG
// style elements no sheet, so the drawings here carry an HTML one.
const PAGE_ANIMATIONS =
  "@keyframes edge-animation-frame { from { stroke-dashoffset: 0 } }\n" +
  "@keyframes dash { to { stroke-dashoffset: 0 } }";
const drawingSheet = (id, more = "") =>
  `#${id} .node rect { fill: #ececff }\n` +
  "@keyframes edge-animation-frame { from { stroke-dashoffset: 0 } }\n" +
  "@keyframes dash { to { stroke-dashoffset: 0 } }\n" +
  `#${id} .edge-animation-fast { animation: dash 20s linear infinite }\n` +
  more;
const drawing = (id, sheet = drawingSheet(id)) =>
  `<div class="language-mermaid"><svg id="${id}"></svg><style>${sheet}</style></div>`;

// Each copy: whether it is in the hidden box last in the body, and its rules.
const copies = () =>
  [...document.querySelectorAll(`style[${DRAWING_SHEET_COPY_ATTRIBUTE}]`)].map((copy) => [
    copy.parentNode.hasAttribute(DRAWING_SHEET_COPIES_ATTRIBUTE) &&
      copy.parentNode.hidden &&
      copy.parentNode === document.body.lastElementChild,
    [...copy.sheet.cssRules].map((rule) => rule.cssText),
  ]);

beforeEach(() => {
  document.head.innerHTML = `<style>.page {} ${PAGE_ANIMATIONS}</style>`;
  document.body.innerHTML = '<div id="app"><div class="markdown-body"></div></div>';
});

function placeDrawing(html) {
  const column = document.querySelector(".markdown-body");
  column.insertAdjacentHTML("beforeend", html);
  const placed = column.lastElementChild;
  moveDrawingSheetsToEnd(placed);
  return placed;
}

describe("a placed drawing's sheet", () => {
  test("is switched off, its rules but the page's animations copied last into the body", () => {
    const placed = placeDrawing(drawing("mermaid-a"));
    const own = placed.querySelector("style");
    expect(own.sheet.disabled).toBe(true);
    expect(own.textContent).toBe(drawingSheet("mermaid-a"));
    expect(copies()).toEqual([
      [
        true,
        [
          "#mermaid-a .node rect {fill: #ececff;}",
          "#mermaid-a .edge-animation-fast {animation: dash 20s linear infinite;}",
        ],
      ],
    ]);
  });

  test.each([
    ["an animation the page lacks", "@keyframes spin { to { opacity: 0 } }"],
    ["a page animation of another shape", "@keyframes dash { 50% { stroke-dashoffset: 0 } }"],
  ])("keeps %s in its copy", (_, own) => {
    const placed = placeDrawing(drawing("m", drawingSheet("m", own)));
    expect(placed.querySelector("style").sheet.disabled).toBe(true);
    const [[last, rules]] = copies();
    expect(last).toBe(true);
    expect(rules).toHaveLength(3);
    expect(rules[2]).toMatch(/^@keyframes (spin|dash) \{/);
  });

  test("is copied whole while the page's stylesheet has not loaded", () => {
    document.head.innerHTML = "";
    const placed = placeDrawing(drawing("m"));
    expect(placed.querySelector("style").sheet.disabled).toBe(true);
    expect(copies()[0][1]).toHaveLength(4);
  });
});

test("the placement moves the sheets of each drawing it puts in, wherever its block was", () => {
  const column = document.querySelector(".markdown-body");
  column.innerHTML = "<pre id=a></pre><p>between</p><pre id=b></pre><pre id=c></pre>";
  const placement = createDrawingPlacement({ spacing: 0 });
  placement.place(document.getElementById("a"), drawing("mermaid-a"));
  placement.place(document.getElementById("b"), drawing("mermaid-b"));
  // Something put into the body later (the drawing frame) does not come after the copies.
  document.body.append(document.createElement("iframe"));
  placement.place(document.getElementById("c"), drawing("mermaid-c"));
  expect([...column.querySelectorAll("style")].map((s) => s.sheet.disabled)).toEqual([
    true,
    true,
    true,
  ]);
  expect(copies().map(([last, rules]) => [last, rules[0]])).toEqual([
    [true, "#mermaid-a .node rect {fill: #ececff;}"],
    [true, "#mermaid-b .node rect {fill: #ececff;}"],
    [true, "#mermaid-c .node rect {fill: #ececff;}"],
  ]);
  expect(document.querySelectorAll(`[${DRAWING_SHEET_COPIES_ATTRIBUTE}]`)).toHaveLength(1);
  dropDrawingSheetCopies();
  expect(copies()).toEqual([]);
  expect(document.querySelector(`[${DRAWING_SHEET_COPIES_ATTRIBUTE}]`)).toBeNull();
});
