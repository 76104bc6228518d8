import { beforeEach, expect, test } from "vitest";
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
