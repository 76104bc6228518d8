import { describe, expect, test } from "vitest";
import postcss from "postcss";
import { scopeResetPseudoElements } from "./scopeResetPseudoElements.js";

const RESET = "*, ::before, ::after { box-sizing: border-box; }";
const forDocumentStyle = (kind) =>
  `:where(:root[data-document-styles], :root[data-document-styles] *)::${kind}`;

async function resetSelectors(css) {
  const root = (await postcss([scopeResetPseudoElements()]).process(css, { from: undefined })).root;
  let selectors = null;
  root.walkRules((rule) => {
    if (rule.first?.prop === "box-sizing") selectors = rule.selectors;
  });
  return selectors;
}

describe("scopeResetPseudoElements", () => {
  test.each([
    ["no rule makes pseudo-elements", "p { color: red; }", [], []],
    [
      "the stylesheet's own, single colon or double, inside media rules too",
      `.katex .stretchy::before, .katex .stretchy:after { content: ""; }
       @media print { .katex .tag::after { content: "x"; } }`,
      [":where(.katex .stretchy)::before"],
      [":where(.katex .stretchy)::after", ":where(.katex .tag)::after"],
    ],
    [
      "a pseudo-element of every descendant or child",
      ".a ::before { content: ''; } .b > ::after { content: ''; } ::after { content: ''; }",
      [":where(.a *)::before"],
      [":where(.b > *)::after", ":where(*)::after"],
    ],
    [
      "keyframe selectors are not rules that make pseudo-elements",
      "@keyframes spin { from { opacity: 0; } to { opacity: 1; } }",
      [],
      [],
    ],
  ])("narrows the reset: %s", async (_, rules, before, after) => {
    expect(await resetSelectors(`${rules}\n${RESET}`)).toEqual([
      "*",
      ...before,
      forDocumentStyle("before"),
      ...after,
      forDocumentStyle("after"),
    ]);
  });

  test("leaves the reset whole when a pseudo-element is not at a selector's end", async () => {
    const rules = ".a::before:hover { color: red; }";
    expect(await resetSelectors(`${rules}\n${RESET}`)).toEqual(["*", "::before", "::after"]);
  });

  test("leaves other rules that name every element alone", async () => {
    expect(await resetSelectors("*, ::before { box-sizing: border-box; }")).toEqual([
      "*",
      "::before",
    ]);
  });
});
