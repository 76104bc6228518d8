import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { createDrawingPlacement } from "./drawingPlacement.js";

// A clock the test moves; a batch costs what the test says the page's
// restyle takes, read when the placement lays the page out.
let clock;
let batchCost;
beforeEach(() => {
  clock = 0;
  batchCost = 0;
  document.body.innerHTML = '<div class="markdown-body"></div>';
  Object.defineProperty(document.body, "offsetHeight", {
    configurable: true,
    get: () => {
      clock += batchCost;
      return 0;
    },
  });
});

function blocks(count) {
  const column = document.querySelector(".markdown-body");
  column.innerHTML = Array.from({ length: count }, (_, i) => `<pre id="b${i}"></pre>`).join("");
  return [...column.children];
}
const drawn = () =>
  [...document.querySelectorAll(".markdown-body > *")].map((e) => e.id || e.textContent);

test("drawings wait while the last batch cost more than a share of the drawing since", () => {
  const placement = createDrawingPlacement({ spacing: 4, now: () => clock });
  const [a, b, c, d] = blocks(4);
  batchCost = 1000; // a long document: restyling it takes a second
  placement.place(a, "<div>A</div>"); // the first goes in at once
  expect(drawn()).toEqual(["A", "b1", "b2", "b3"]);
  clock += 100;
  placement.place(b, "<div>B</div>");
  clock += 100;
  placement.place(c, "<div>C</div>");
  expect(drawn()).toEqual(["A", "b1", "b2", "b3"]);
  clock += 3800; // four times the last batch's cost since it went in
  placement.place(d, "<div>D</div>");
  expect(drawn()).toEqual(["A", "B", "C", "D"]);
});

test("on a short document every drawing goes in as it comes, and a flush places the rest", () => {
  const placement = createDrawingPlacement({ spacing: 4, now: () => clock });
  const [a, b, c] = blocks(3);
  batchCost = 2;
  placement.place(a, "<div>A</div>");
  clock += 50;
  placement.place(b, "<div>B</div>");
  expect(drawn()).toEqual(["A", "B", "b2"]);
  batchCost = 1000;
  clock += 50;
  placement.place(c, "<div>C</div>");
  expect(drawn()).toEqual(["A", "B", "C"]);
  const [later] = blocks(1);
  placement.place(later, "<div>later</div>");
  expect(drawn()).toEqual(["b0"]);
  placement.flush();
  expect(drawn()).toEqual(["later"]);
});

test("a block that left the page meanwhile stays out of it", () => {
  const placement = createDrawingPlacement({ spacing: 4, now: () => clock });
  batchCost = 1000;
  placement.place(blocks(1)[0], "<div>first</div>");
  const [gone, kept] = blocks(2);
  placement.place(gone, "<div>gone</div>");
  placement.place(kept, "<div>kept</div>");
  gone.remove();
  placement.flush();
  expect(drawn()).toEqual(["kept"]);
  expect(gone.parentNode).toBe(null);
});

describe("the reader's place", () => {
  // A column laid out from its blocks' data-height; the tops follow its
  // scroll offset, as the engine's would.
  function layOut(heights, scrollTop) {
    const column = document.querySelector(".markdown-body");
    column.innerHTML = heights
      .map((height, i) => `<pre id="b${i}" data-height="${height}"></pre>`)
      .join("");
    Object.defineProperty(column, "scrollTop", { value: scrollTop, writable: true });
    vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function () {
      if (this === column) return { top: 0 };
      let top = -column.scrollTop;
      for (let e = this.previousElementSibling; e; e = e.previousElementSibling) {
        top += Number(e.dataset.height);
      }
      return { top };
    });
    return column;
  }
  afterEach(() => vi.restoreAllMocks());
  const quiet = { inputSince: () => false };
  const tall = (id) => `<div id="${id}" data-height="400"></div>`;

  // The first block is 50 px high, the others 100; drawings are 400. The
  // reader's block is the last one whose top is at or above the reading
  // line, 90 px below the column's top.
  const heights = [50, 100, 100, 100, 100, 100, 100];
  test.each([
    ["a drawing above the reader pushes the column down with it", 250, ["b0"], 600, "b3", 0],
    ["a drawing below the reader moves nothing", 250, ["b5"], 250, "b3", 0],
    [
      "the reader's own block, drawn with one above, keeps its top",
      250,
      ["b6", "b0", "b3"],
      600,
      "d3",
      0,
    ],
    ["a reader at the top stays there", 0, ["b0"], 0, "b1", 400],
  ])("%s", (_, scrollTop, drawnIds, scrolledTo, readId, readTop) => {
    const column = layOut(heights, scrollTop);
    batchCost = 1000; // the first drawing goes in at once, the others together
    const placement = createDrawingPlacement({ column, reader: quiet, now: () => clock });
    for (const id of drawnIds)
      placement.place(document.getElementById(id), tall(`d${id.slice(1)}`));
    placement.flush();
    expect(column.scrollTop).toBe(scrolledTo);
    expect(document.getElementById(readId).getBoundingClientRect().top).toBe(readTop);
  });

  test("a reader who has just scrolled or clicked is left where the scroll goes", () => {
    const column = layOut([100, 100, 100, 100], 250);
    const reader = { inputSince: (time) => time < clock };
    clock = 1000;
    const placement = createDrawingPlacement({ column, reader, now: () => clock });
    placement.place(document.getElementById("b0"), tall("d0"));
    expect(column.scrollTop).toBe(250);
  });
});
