import { moveDrawingSheetsToEnd } from "./drawingSheets.js";

// Puts finished drawings into the page. A batch of drawings costs the page a
// restyle and a layout, the whole document's when a drawing's sheet has to
// stay on (see drawingSheets.js): nothing on a short one, seconds on a long
// one. Drawings therefore go in together, in batches spaced so that this
// cost stays a small share of the pass: the first at once, each later one
// once the drawing since the last has taken `spacing` times what that batch
// cost.
export function createDrawingPlacement({ spacing = 4, now = () => performance.now() } = {}) {
  const waiting = [];
  let placedAt = -Infinity;
  let lastCost = 0;

  function flush() {
    if (waiting.length === 0) return;
    const start = now();
    for (const [block, html] of waiting.splice(0)) {
      // A block that a newer render took out of the page stays out.
      const parent = block.parentNode;
      if (!parent) continue;
      const next = block.nextSibling;
      block.outerHTML = html;
      moveDrawingSheetsToEnd(next ? next.previousSibling : parent.lastChild);
    }
    // Restyle and lay out now, to learn what a batch costs on this document.
    void document.body.offsetHeight;
    placedAt = now();
    lastCost = placedAt - start;
  }

  return {
    place(block, html) {
      waiting.push([block, html]);
      if (now() - placedAt >= spacing * lastCost) flush();
    },
    flush,
  };
}
