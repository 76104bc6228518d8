import { describe, expect, test } from "vitest";
import postcss from "postcss";
import { dropUnreadContentVariable } from "./dropUnreadContentVariable.js";

const base = `*, ::before, ::after { box-sizing: border-box; }
::before, ::after { --tw-content: ''; }
p { color: red; }`;

async function processed(css) {
  return (await postcss([dropUnreadContentVariable()]).process(css, { from: undefined })).css;
}

describe("dropUnreadContentVariable", () => {
  test("drops the pseudo-elements' --tw-content rule when nothing reads it", async () => {
    const css = await processed(base);
    expect(css).not.toContain("--tw-content");
    expect(css).toContain("*, ::before, ::after { box-sizing: border-box; }");
    expect(css).toContain("p { color: red; }");
  });

  test("keeps it when a rule reads the property", async () => {
    const css = await processed(
      `${base}\n.before\\:content-x::before { content: var(--tw-content); }`,
    );
    expect(css).toContain("::before, ::after { --tw-content: ''; }");
  });
});
