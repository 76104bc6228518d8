// The contents pass: reads the headings of the rendered HTML into contents
// entries. The HTML is parsed again into a detached document, so nothing in
// the copy runs or loads, and the page's own document is not touched.
import { buildTocTree } from "./buildTocTree.js";
import { readHeadings } from "./readHeadings.js";

const parser = new DOMParser();

export function extractHeadings(renderedHtml) {
  const copy = parser.parseFromString(`<div>${renderedHtml}</div>`, "text/html");
  return buildTocTree(readHeadings(copy));
}
