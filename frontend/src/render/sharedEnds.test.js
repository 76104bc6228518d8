import { describe, expect, test } from "vitest";
import { sharedEndLength, sharedStartLength } from "./sharedEnds.js";

// Longer than a chunk, and no stretch of it repeats.
const long = Array.from({ length: 2500 }, (_, i) => i).join(",");

describe("how long two texts stay the same", () => {
  test.each([
    ["equal", long, long, long.length, long.length],
    ["both empty", "", "", 0, 0],
    ["one empty", long, "", 0, 0],
    [
      "a letter put in halfway",
      long,
      long.slice(0, 5003) + "X" + long.slice(5003),
      5003,
      long.length - 5003,
    ],
    ["a letter changed at the very start", long, "X" + long.slice(1), 0, long.length - 1],
    ["a letter changed at the very end", long, long.slice(0, -1) + "X", long.length - 1, 0],
    ["one the start of the other", long, long.slice(0, 7000), 7000, 0],
  ])("%s", (_, a, b, start, end) => {
    expect(sharedStartLength(a, b)).toBe(start);
    expect(sharedEndLength([a], [b])).toBe(end);
  });

  test("pieces cut at different places count as their joined texts", () => {
    const a = [long.slice(0, 3000), long.slice(3000, 3001), long.slice(3001)];
    const b = ["X", long.slice(1, 9000), "", long.slice(9000)];
    expect(sharedEndLength(a, b)).toBe(long.length - 1);
    expect(sharedEndLength([], b)).toBe(0);
  });
});
