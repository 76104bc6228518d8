// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { createContentsWhileRendering, createEntriesSoFar } from "./contentsWhileRendering.js";
import { extractHeadings } from "./extractHeadings.js";

// Steps of a render at the given times, each read costing `cost`; returns
// the times at which the contents were read.
function readsAt(stepTimes, { cost = 0, endAt = Infinity } = {}) {
  let clock = 0;
  const reads = [];
  const contents = createContentsWhileRendering(
    () => {
      reads.push(clock);
      clock += cost;
    },
    () => clock,
  );
  contents.started();
  for (const time of stepTimes) {
    clock = Math.max(clock, time);
    if (time >= endAt) contents.ended();
    contents.stepped();
  }
  return reads;
}

describe("contents while a render comes in", () => {
  it.each([
    ["a render over before the first read reads nothing", [50, 100, 250], {}, []],
    ["the first read once the render has gone on a while", [100, 200, 300, 400], {}, [300]],
    ["reads no closer than the least gap", [300, 500, 799, 800], {}, [300, 800]],
    [
      "reads further apart as the render goes on",
      Array.from({ length: 100 }, (_, i) => i * 100),
      {},
      [300, 800, 1600, 3200, 6400],
    ],
    [
      "a read costing 200 ms waits ten times that for the next",
      [300, 1000, 2000, 3000],
      { cost: 200 },
      [300, 3000],
    ],
    ["none after the render ended", [300, 900, 1500], { endAt: 900 }, [300]],
  ])("%s", (_, steps, options, expected) => {
    expect(readsAt(steps, options)).toEqual(expected);
  });

  it("counts a read's cost until the contents show its entries", async () => {
    let clock = 0;
    let shown;
    const reads = [];
    const contents = createContentsWhileRendering(
      () => {
        reads.push(clock);
        return new Promise((resolve) => (shown = resolve));
      },
      () => clock,
    );
    contents.started();
    clock = 300;
    contents.stepped();
    clock = 600;
    contents.stepped(); // still drawing: no second read
    shown();
    await Promise.resolve();
    for (clock = 600; clock <= 4000; clock += 100) contents.stepped();
    // 300 ms from the read to its entries shown: the next waits 3 s.
    expect(reads).toEqual([300, 3600]);
  });
});

// What a render does to the column between two reads.
const changes = {
  append: (column, html) => column.insertAdjacentHTML("beforeend", html),
  growLast: (column, html) => column.lastElementChild.insertAdjacentHTML("beforeend", html),
  cutBack: (column, count) => {
    while (column.childElementCount > count) column.lastElementChild.remove();
  },
  empty: (column) => column.replaceChildren(),
};

describe("the entries so far", () => {
  it.each([
    ["blocks coming in at the end", [["append", '<h2 id="c">C</h2><p>c</p>']]],
    ["the last block growing", [["growLast", '<li><h3 id="n">Nested</h3></li>']]],
    [
      "the column cut back, then pieces after it",
      [
        ["cutBack", 2],
        ["append", '<h1 id="d">D</h1>'],
      ],
    ],
    ["the column emptied, then a new start", [["empty"], ["append", '<h2 id="e">E</h2>']]],
    [
      "a block of the same length in place of the last",
      [
        ["cutBack", 3],
        ["append", "<ul></ul>"],
      ],
    ],
  ])("are those of the column as it now is: %s", (_, steps) => {
    document.body.innerHTML = `<div><h1 id="a"><a class="header-anchor">#</a> A</h1><p>a</p>
      <h2 id="b">B</h2><ul><li>item</li></ul></div>`;
    const column = document.body.firstChild;
    const entriesSoFar = createEntriesSoFar(column);
    expect(entriesSoFar()).toEqual(extractHeadings(column));
    for (const [change, argument] of steps) {
      changes[change](column, argument);
      expect(entriesSoFar()).toEqual(extractHeadings(column));
    }
  });
});
