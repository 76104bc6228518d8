// @vitest-environment jsdom
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { beforeEach, describe, expect, it } from "vitest";
import { CONTENT_COLUMN_SELECTOR } from "./layout/contentColumn.js";

// The find bar's script, run by the shell in the page before each search.
const scriptPath = join(dirname(fileURLToPath(import.meta.url)), "../../host/page-scripts/find.js");
const source = readFileSync(scriptPath, "utf8");
const runFindScript = () => new Function(source).call(window);

// A page with a heading before the column and text in it, the selection
// left somewhere in the middle, as a reader's click leaves it.
function pageWithColumn(columnClass) {
  document.body.innerHTML = `<h1 id="before">Title</h1>
    <article class="${columnClass}"><p id="inside">first match, second match</p></article>`;
  const text = document.getElementById("inside").firstChild;
  getSelection().collapse(text, 12);
}

describe("find bar script", () => {
  beforeEach(() => getSelection().removeAllRanges());

  it("names the content column as the page does", () => {
    const kept = source.match(/const CONTENT_COLUMN_SELECTOR = "([^"]+)";/);
    expect(kept?.[1]).toBe(CONTENT_COLUMN_SELECTOR);
  });

  it("puts the selection at the start of the column, wherever it was", () => {
    pageWithColumn(CONTENT_COLUMN_SELECTOR.slice(1));
    runFindScript();
    const selection = getSelection();
    expect(selection.rangeCount).toBe(1);
    expect(selection.isCollapsed).toBe(true);
    expect(selection.anchorNode).toBe(document.querySelector(CONTENT_COLUMN_SELECTOR));
    expect(selection.anchorOffset).toBe(0);
  });

  it("clears the selection when the page has no column yet", () => {
    pageWithColumn("something-else");
    runFindScript();
    expect(getSelection().rangeCount).toBe(0);
  });
});
