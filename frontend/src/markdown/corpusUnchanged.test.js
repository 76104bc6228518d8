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

describe.skipIf(documents.length === 0)("the corpus renders as before", () => {
  test.each(documents)("%s", async (name) => {
    const html = sanitizeHtml(md.render(readFileSync(join(corpus, name), "utf8"), {}));
    await expect(html).toMatchFileSnapshot(join(golden, name.replace(/\.md$/, ".html")));
  });
});
