// The contents pass: reads the headings of the rendered document into contents
// entries, straight from the nodes the document is shown in, so the HTML is
// never parsed a second time.
import { buildTocTree } from "./buildTocTree.js";
import { readHeadings } from "./readHeadings.js";

export function extractHeadings(root) {
  return buildTocTree(readHeadings(root));
}
