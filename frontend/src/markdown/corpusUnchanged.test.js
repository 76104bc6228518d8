// The real documents of the shared corpus, rendered and cleaned as the page
// does it, against the HTML the pipeline gave them before it learnt front
// matter, alerts, footnotes and task lists: a document that uses none of
// them must come out byte for byte as it did. The corpus lies beside the
// repository; without it there is nothing to compare.
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { beforeAll, describe, expect, test, vi } from "vitest";
import { createRenderer } from "./createRenderer.js";
import { loadAllLibraries } from "./codeAndMathLibraries.js";
import { sanitizeHtml } from "./sanitizeHtml.js";

const corpus = join(__dirname, "../../../../shared/corpus");
const golden = join(__dirname, "../../../tests/fixtures/corpus-html");
const documents = existsSync(corpus)
  ? readdirSync(corpus).filter((name) => name.endsWith(".md") && name !== "SOURCES.md")
  : [];

let md;
beforeAll(async () => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  await loadAllLibraries();
  md = createRenderer();
});

// Their front matter used to be a rule and a heading; what follows it comes
// out as before.
const FRONT_MATTER_DOCUMENTS = new Set(["KaTeX__supported.md", "jax-ml__autodiff_cookbook.md"]);
// Their footnote references used to be text, their definitions paragraphs;
// everything before the first reference comes out as before.
const FOOTNOTE_DOCUMENTS = new Set(["markdown-it__sample.md"]);
const usesNone = documents.filter(
  (name) => !FRONT_MATTER_DOCUMENTS.has(name) && !FOOTNOTE_DOCUMENTS.has(name),
);

const rendered = (name) => sanitizeHtml(md.render(readFileSync(join(corpus, name), "utf8"), {}));
const goldenFile = (name) => join(golden, name.replace(/\.md$/, ".html"));

describe.skipIf(documents.length === 0)("the corpus renders as before", () => {
  test.each(usesNone)("%s", async (name) => {
    await expect(rendered(name)).toMatchFileSnapshot(goldenFile(name));
  });

  test.each([...FRONT_MATTER_DOCUMENTS])("%s: its front matter is a table now", (name) => {
    const html = rendered(name);
    const before = readFileSync(goldenFile(name), "utf8");
    expect(before.startsWith("<hr>\n<h2 ")).toBe(true);
    expect(html.startsWith('<table class="front-matter">')).toBe(true);
    const tableEnd = "</table>\n";
    expect(html.slice(html.indexOf(tableEnd) + tableEnd.length)).toBe(
      before.slice(before.indexOf("</h2>\n") + "</h2>\n".length),
    );
  });

  test.each([...FOOTNOTE_DOCUMENTS])("%s: its footnotes are notes now", (name) => {
    const html = rendered(name);
    const before = readFileSync(goldenFile(name), "utf8");
    const firstReference = before.indexOf("[^");
    expect(firstReference).toBeGreaterThan(0);
    expect(html.startsWith(before.slice(0, firstReference))).toBe(true);
    expect(html).not.toContain("[^");
    expect(html).toContain('<section class="footnotes">');
  });
});
