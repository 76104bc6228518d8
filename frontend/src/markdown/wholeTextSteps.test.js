import { describe, expect, test } from "vitest";
import MarkdownIt from "markdown-it";
import { createBlockState, normalizeText } from "./wholeTextSteps.js";

const md = new MarkdownIt();
const normalizeRule = md.core.ruler.__rules__.find((rule) => rule.name === "normalize").fn;

function normalizedByMarkdownIt(text) {
  const state = new md.core.State(text, md, {});
  normalizeRule(state);
  return state.src;
}

// Every property of the block state, the line table's entries included.
function described(state) {
  const { md: _md, env: _env, tokens: _tokens, ...rest } = state;
  for (const name of ["bMarks", "eMarks", "tShift", "sCount", "bsCount"]) {
    rest[name] = Array.from(rest[name]);
  }
  return rest;
}

// Texts with every kind of line start and end: indents of spaces and tabs,
// lines of nothing but indent, with and without a last line end.
const TEXTS = [
  "",
  "\n",
  "\n\n",
  "a",
  "a\n",
  "  a",
  " \t a\n\tb\n",
  "   ",
  "a\n   ",
  "a\n  \n",
  "\t\n",
  "  x\n\n\n y ",
  "# Title\n\n- item\n\t- nested\n\n```\n  code\n```",
  "a\r\nb\rc\n\0d\r",
];

// Random texts of the characters that matter, for what the table misses.
function randomTexts(count, seed = 7) {
  let state = seed;
  const random = () => (state = (state * 1103515245 + 12345) % 2147483648) / 2147483648;
  const alphabet = [" ", "\t", "\n", "a", "#", "\r", "\0"];
  return Array.from({ length: count }, () =>
    Array.from(
      { length: Math.floor(random() * 40) },
      () => alphabet[Math.floor(random() * 7)],
    ).join(""),
  );
}

function expectSameAsMarkdownIt(text) {
  const normal = normalizeText(text);
  expect(normal).toBe(normalizedByMarkdownIt(text));
  const tokens = [];
  expect(described(createBlockState(md, normal, {}, tokens))).toEqual(
    described(new md.block.State(normal, md, {}, tokens)),
  );
}

describe("markdown-it's whole-text steps, done faster, give what markdown-it gives", () => {
  test.each(TEXTS.map((text) => [JSON.stringify(text), text]))("for %s", (_, text) =>
    expectSameAsMarkdownIt(text),
  );

  test("for random texts of spaces, tabs, line ends and NULs", () => {
    for (const text of randomTexts(2000)) expectSameAsMarkdownIt(text);
  });
});
