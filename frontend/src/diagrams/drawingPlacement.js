// Puts finished drawings into the page. Every drawing carries a style sheet
// with animation rules, and each new such sheet makes the engine restyle the
// whole document: nothing on a short one, seconds on a long one. Drawings
// therefore go in together, in batches spaced so that this cost stays a
// small share of the pass: the first at once, each later one once the
// drawing since the last has taken `spacing` times what that batch cost.
export function createDrawingPlacement({ spacing = 4, now = () => performance.now() } = {}) {
  const waiting = [];
  let placedAt = -Infinity;
  let lastCost = 0;

  function flush() {
    if (waiting.length === 0) return;
    const start = now();
    for (const [block, html] of waiting.splice(0)) {
      // A block that a newer render took out of the page stays out.
      if (block.parentNode) block.outerHTML = html;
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
