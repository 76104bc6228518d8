import { describe, expect, test } from "vitest";
import { placeOf, scrollTopFor } from "./readingPlace.js";

// Blocks of `height` pixels each, the column scrolled to `scrollTop`; `read`
// lists the blocks whose text was asked for.
function column(keys, scrollTop, height = 50, clientHeight = 200) {
  const read = [];
  const blocks = {
    length: keys.length,
    top: (i) => i * height - scrollTop,
    key(i) {
      read.push(i);
      return keys[i];
    },
  };
  return { blocks, read, metrics: { scrollTop, clientHeight, scrollHeight: keys.length * height } };
}

function afterReload(before, after) {
  const place = placeOf(before.blocks, before.metrics);
  return scrollTopFor(place, after.blocks, after.metrics);
}

describe("the reading place across a reload", () => {
  const text = ["H1 A", "P a", "P b", "H2 B", "P c", "P d", "P e", "P f", "P g", "P h"];

  test("a paragraph inserted above keeps the block at the reading line in its place", () => {
    // The reading line (90 px below the top) is in "H2 B" at offset 120.
    const before = column(text, 120);
    const inserted = ["H1 A", "P new", ...text.slice(1)];
    // The browser keeps the offset; the block has moved down by one block.
    expect(afterReload(before, column(inserted, 120))).toBe(170);
  });

  test("a block removed above moves the column up by as much", () => {
    const before = column(text, 120);
    const removed = text.filter((key) => key !== "P a");
    expect(afterReload(before, column(removed, 120))).toBe(70);
  });

  test("the same block text further down is matched by its nearest place", () => {
    const repeated = ["P x", "P same", "P y", "P same", "P z", "P w", "P v"];
    const before = column(repeated, 110); // "P same" at index 3 is at the line
    const after = column(["P x", "P same", "P new", "P y", "P same", "P z", "P w", "P v"], 110);
    expect(afterReload(before, after)).toBe(160);
  });

  test("when the block has gone, the scroll offset stays", () => {
    const before = column(text, 120);
    const changed = text.map((key) => (key === "H2 B" ? "H2 Renamed" : key));
    expect(afterReload(before, column(changed, 80))).toBe(120);
  });

  test("a reader at the end stays at the end of a grown file", () => {
    const before = column(text, 300); // 500 high, 200 shown
    const grown = [...text, "P more", "P and more"];
    expect(afterReload(before, column(grown, 300))).toBe(400);
  });

  test("at the top of a document too short to scroll, nothing moves", () => {
    const before = column(["P a"], 0);
    expect(afterReload(before, column(["P new", "P a"], 0))).toBe(0);
  });

  test("an unchanged document reads the text of the block at the place alone", () => {
    const before = column(text, 120);
    const after = column(text, 120);
    expect(afterReload(before, after)).toBe(120);
    expect([before.read, after.read]).toEqual([[4], [4]]);
  });
});
