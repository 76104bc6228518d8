import { describe, expect, test } from "vitest";
import { scrollTopRevealing } from "./revealEntry.js";

describe("scrollTopRevealing", () => {
  const view = { scrollTop: 200, height: 300 };
  test.each([
    ["inside: no scroll", { top: 250, bottom: 280 }, null],
    ["touching both edges: no scroll", { top: 200, bottom: 500 }, null],
    ["above: its top to the column's top", { top: 120, bottom: 150 }, 120],
    ["partly above", { top: 190, bottom: 220 }, 190],
    ["below: its bottom to the column's bottom", { top: 600, bottom: 630 }, 330],
    ["partly below", { top: 480, bottom: 510 }, 210],
    ["taller than the column: its top", { top: 550, bottom: 1000 }, 550],
  ])("%s", (_, entry, expected) => {
    expect(scrollTopRevealing(entry, view)).toBe(expected);
  });
});
