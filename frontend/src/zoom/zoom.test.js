// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createZoomPlace } from "./zoomPlace.js";
import { SHOWN_MS, createZoomIndicator, zoomLabel } from "./zoomIndicator.js";

// A column whose blocks grow with the zoom as text reflowing in a narrower
// column would: block i is `heights[i] * zoom` tall, stacked from the
// column's top at 10.
function zoomedColumn(heights) {
  document.body.innerHTML = `<div class="markdown-body">${heights.map(() => "<p></p>").join("")}</div>`;
  const column = document.body.firstChild;
  const layout = { zoom: 1, scrollTop: 0 };
  Object.defineProperty(column, "scrollTop", {
    get: () => layout.scrollTop,
    set: (value) => {
      layout.scrollTop = Math.max(0, value);
    },
  });
  column.getBoundingClientRect = () => ({ top: 10 });
  [...column.children].forEach((block, i) => {
    block.getBoundingClientRect = () => {
      const above = heights.slice(0, i).reduce((sum, h) => sum + h * layout.zoom, 0);
      const top = 10 + above - layout.scrollTop;
      return { top, height: heights[i] * layout.zoom };
    };
  });
  // The top of block `i` below the column's top.
  const topOf = (i) => column.children[i].getBoundingClientRect().top - 10;
  return { column, layout, topOf };
}

describe("the reading place across a zoom", () => {
  let place;
  beforeEach(() => (place = createZoomPlace()));

  it.each([
    // [the case, block heights, scrolled to, zoom to, block watched, its top after]
    ["a heading at the reading line stays there", [300, 40, 500], 230, 1.25, 1, 70],
    ["zooming out too", [300, 40, 500], 230, 0.75, 1, 70],
    ["a long paragraph keeps the share of it above the top", [100, 1000, 100], 400, 1.25, 1, -375],
    ["a reader at the top stays at the top", [300, 40, 500], 0, 1.5, 0, 0],
  ])("%s", (_, heights, scrollTop, zoom, watched, top) => {
    const { column, layout, topOf } = zoomedColumn(heights);
    column.scrollTop = scrollTop;
    place.hold();
    layout.zoom = zoom;
    place.keep();
    expect(topOf(watched)).toBeCloseTo(top);
  });

  it("keeps the first step's place over a run of steps, until the reader acts", () => {
    const { column, layout, topOf } = zoomedColumn([100, 1000, 100]);
    column.scrollTop = 400;
    for (const zoom of [1.1, 1.25, 1.5, 1.25]) {
      place.hold();
      layout.zoom = zoom;
      place.keep();
    }
    expect(topOf(1)).toBeCloseTo(-300 * 1.25);
    // Ctrl alone reaches the page before each Ctrl+plus; it is no reading.
    dispatchEvent(new KeyboardEvent("keydown", { key: "Control" }));
    layout.zoom = 1;
    place.keep();
    expect(topOf(1)).toBeCloseTo(-300);

    dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowDown" }));
    const before = column.scrollTop;
    layout.zoom = 2;
    place.keep();
    expect(column.scrollTop).toBe(before);
  });
});

describe("the zoom indicator", () => {
  afterEach(() => vi.useRealTimers());

  it.each([
    [1, "100 %"],
    [1.25, "125 %"],
    [0.67, "67 %"],
    [3, "300 %"],
  ])("level %s reads %s", (level, label) => expect(zoomLabel(level)).toBe(label));

  it("shows the level outside the column for a moment, at the inverse of the zoom", () => {
    vi.useFakeTimers();
    document.body.innerHTML = '<div class="markdown-body"><p>text</p></div>';
    const indicator = createZoomIndicator();
    indicator.show(1.1);
    indicator.show(1.25);
    const shown = document.querySelectorAll(".zoom-indicator");
    expect(shown.length).toBe(1);
    expect(shown[0].closest(".markdown-body")).toBeNull();
    expect([shown[0].textContent, shown[0].hidden]).toEqual(["125 %", false]);
    expect(shown[0].style.getPropertyValue("--zoom")).toBe("1.25");
    vi.advanceTimersByTime(SHOWN_MS - 1);
    expect(shown[0].hidden).toBe(false);
    vi.advanceTimersByTime(1);
    expect(shown[0].hidden).toBe(true);
  });
});
