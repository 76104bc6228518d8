// The hostile documents of tests/fixtures/hostile rendered and cleaned as the
// page does it, against their golden HTML (update with `npx vitest run -u`).
// Whatever the sanitiser lets through must be inert.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { beforeAll, describe, expect, test, vi } from "vitest";
import { createRenderer } from "./createRenderer.js";
import { sanitizeHtml } from "./sanitizeHtml.js";

const folder = join(__dirname, "../../../tests/fixtures/hostile");
const documents = readdirSync(folder).filter((name) => name.endsWith(".md"));

// Addresses that run script, or show a document of their own when followed
// (an image's data: address shows nothing but an image).
const RUNS_SCRIPT = /^\s*(javascript|vbscript):/i;
const SHOWS_A_DOCUMENT = /^\s*data:text\/html/i;
const ADDRESS_ATTRIBUTES = ["href", "src", "action", "formaction", "xlink:href", "data", "srcdoc"];
// Forms stay (raw HTML keeps them); the page's policy refuses every submission.
const FORBIDDEN = "script, iframe, frame, frameset, object, embed, applet, base, meta, portal";

let md;
beforeAll(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  md = createRenderer();
});

describe("hostile documents", () => {
  test("the corpus is there", () => {
    expect(documents.length).toBeGreaterThanOrEqual(20);
  });

  test.each(documents)("%s", async (name) => {
    const source = readFileSync(join(folder, name), "utf8");
    const html = sanitizeHtml(md.render(source, {}));
    await expect(html).toMatchFileSnapshot(join(folder, name.replace(/\.md$/, ".html")));

    const box = document.createElement("div");
    box.innerHTML = html;
    expect(box.querySelectorAll(FORBIDDEN).length).toBe(0);
    for (const element of box.querySelectorAll("*")) {
      for (const { name: attribute, value } of element.attributes) {
        expect(attribute.toLowerCase().startsWith("on"), `${attribute} on ${element.tagName}`).toBe(
          false,
        );
        if (ADDRESS_ATTRIBUTES.includes(attribute.toLowerCase())) {
          expect(RUNS_SCRIPT.test(value), `${attribute}=${value}`).toBe(false);
          if (element.tagName !== "IMG") {
            expect(SHOWS_A_DOCUMENT.test(value), `${attribute}=${value}`).toBe(false);
          }
        }
      }
    }
  });
});
