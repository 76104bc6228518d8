import { moveDrawingSheetsToEnd } from "./drawingSheets.js";
import { holdReadingPlace, keepHeldPlace } from "../navigation/readingPlace.js";
import { readerActivity } from "../render/readerActivity.js";

// A smooth scroll of the column (a contents entry, a key) lasts about 240 ms
// in this engine, and a scroll of the page's own would cut it short.
const SMOOTH_SCROLL_MS = 300;

// Puts finished drawings into the page. A batch of drawings costs the page a
// restyle and a layout, the whole document's when a drawing's sheet has to
// stay on (see drawingSheets.js): nothing on a short one, seconds on a long
// one. Drawings therefore go in together, in batches spaced so that this
// cost stays a small share of the pass: the first at once, each later one
// once the drawing since the last has taken `spacing` times what that batch
// cost. A drawing is taller than its source, so drawings going in above the
// reader would push the text being read down: the block at the reading line
// of `column` stays where it was, unless the reader has just moved.
export function createDrawingPlacement({
  column = null,
  reader = readerActivity(),
  spacing = 4,
  now = () => performance.now(),
} = {}) {
  const waiting = [];
  let placedAt = -Infinity;
  let lastCost = 0;

  function flush() {
    if (waiting.length === 0) return;
    const start = now();
    const moving = reader.inputSince(start - SMOOTH_SCROLL_MS);
    const place = column && !moving ? holdReadingPlace(column) : null;
    const drawingOf = new Map();
    for (const [block, html] of waiting.splice(0)) {
      // A block that a newer render took out of the page stays out.
      const parent = block.parentNode;
      if (!parent) continue;
      const next = block.nextSibling;
      block.outerHTML = html;
      const drawing = next ? next.previousSibling : parent.lastChild;
      drawingOf.set(block, drawing);
      moveDrawingSheetsToEnd(drawing);
    }
    // Restyle and lay out now, to learn what a batch costs on this document.
    void document.body.offsetHeight;
    placedAt = now();
    lastCost = placedAt - start;
    if (place) keepHeldPlace(place, (block) => drawingOf.get(block));
  }

  return {
    place(block, html) {
      waiting.push([block, html]);
      if (now() - placedAt >= spacing * lastCost) flush();
    },
    flush,
  };
}
