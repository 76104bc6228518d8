import { afterEach, describe, expect, test } from "vitest";
import { createReadingPosition, markedIdByWalk } from "./readingPosition.js";

// jsdom has no layout: each element's offset top and the column's scroll
// offset are set by hand. An offset of null leaves the element without one
// (the SVG elements of a drawing).
let column;
let position;
afterEach(() => {
  position?.disconnect();
  column?.remove();
});

function setOffset(element, top) {
  Object.defineProperty(element, "offsetTop", { configurable: true, get: () => top });
}

function makeColumn(elements, scrollTop = 0) {
  column = document.createElement("div");
  column.className = "markdown-body";
  for (const [id, top] of elements) {
    const element =
      top === null
        ? document.createElementNS("http://www.w3.org/2000/svg", "g")
        : document.createElement("h2");
    element.setAttribute("id", id);
    if (top !== null) setOffset(element, top);
    column.append(element);
  }
  scrollTo(scrollTop);
  document.body.append(column);
  position = createReadingPosition(column);
  return column;
}

function scrollTo(top) {
  Object.defineProperty(column, "scrollTop", { configurable: true, get: () => top });
}

describe("the marked id", () => {
  test.each([
    ["before the first scroll, nothing above the line", [["a", 200]], 0, ""],
    [
      "a top exactly on the line counts",
      [
        ["a", 100],
        ["b", 101],
      ],
      0,
      "a",
    ],
    [
      "the last one at or above the line",
      [
        ["a", 10],
        ["b", 500],
        ["c", 900],
      ],
      450,
      "b",
    ],
    [
      "past the end: the last element",
      [
        ["a", 10],
        ["b", 500],
      ],
      5000,
      "b",
    ],
    ["no elements", [], 300, ""],
    [
      "drawing elements have no offset top and never count",
      [
        ["a", 10],
        ["svg-1", null],
      ],
      300,
      "a",
    ],
    // Offset tops need not grow in document order (an id inside a table cell
    // is measured from the cell): the last in document order wins.
    [
      "the last in document order, not the lowest",
      [
        ["a", 400],
        ["cell", 5],
        ["b", 900],
      ],
      450,
      "cell",
    ],
    [
      "an element with an empty id marks nothing",
      [
        ["a", 10],
        ["", 20],
      ],
      300,
      "",
    ],
  ])("%s", (_, elements, scrollTop, expected) => {
    makeColumn(elements, scrollTop);
    expect(markedIdByWalk(column)).toBe(expected);
    expect(position.markedId()).toBe(expected);
  });

  test("the listener marks what the plain rule marks, for random documents and offsets", () => {
    let seed = 7;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
    for (let round = 0; round < 50; round++) {
      const elements = Array.from({ length: Math.floor(random() * 40) }, (_, i) => [
        `h${i}`,
        random() < 0.1 ? null : Math.floor(random() * 3000),
      ]);
      makeColumn(elements);
      for (let k = 0; k < 20; k++) {
        scrollTo(Math.floor(random() * 3200));
        expect(position.markedId()).toBe(markedIdByWalk(column));
      }
      position.disconnect();
      column.remove();
    }
  });
});

test("footnote references and notes are no reading position; other ids in their blocks are", () => {
  makeColumn([["intro", 0]], 2000);
  column.insertAdjacentHTML(
    "beforeend",
    '<p>Text<sup class="footnote-ref"><a href="#fn:1" id="fnref:1">1</a></sup></p>' +
      '<section class="footnotes"><ol><li id="fn:1" class="footnote-item">' +
      '<p id="kept">A note <a href="#fnref:1" class="footnote-backref">↩</a></p></li></ol></section>',
  );
  for (const element of column.querySelectorAll("[id]")) {
    if (element.id !== "intro") setOffset(element, element.id === "kept" ? 1900 : 1000);
  }
  expect(markedIdByWalk(column)).toBe("kept");
  expect(position.markedId()).toBe("kept");
  column.querySelector("#kept").removeAttribute("id");
  expect(markedIdByWalk(column)).toBe("intro");
  expect(position.markedId()).toBe("intro");
});

describe("the listener follows the column's changes at once", () => {
  test("a new render's elements, a changed id and a removed element", () => {
    makeColumn([["old", 10]], 300);
    expect(position.markedId()).toBe("old");

    // Changes made just before a scroll, with no chance for the observer's callback to run.
    const added = document.createElement("h3");
    added.id = "new";
    setOffset(added, 150);
    column.replaceChildren(added);
    expect(position.markedId()).toBe("new");

    added.id = "renamed";
    expect(position.markedId()).toBe("renamed");

    added.removeAttribute("id");
    expect(position.markedId()).toBe("");
  });

  test("a top that moves without any change of markup (an image above it loaded)", () => {
    makeColumn(
      [
        ["a", 10],
        ["b", 600],
      ],
      450,
    );
    expect(position.markedId()).toBe("a");
    setOffset(column.lastChild, 300);
    expect(position.markedId()).toBe("b");
  });
});
