// A render's HTML as the pieces it was rendered in: where it can be cut, and
// the cleaned nodes of a stretch of it.
import { sanitizeToFragment } from "../markdown/sanitizeHtml.js";
import { joinEdgeText } from "./edgeText.js";

// Whether the HTML of `pieces` can be cut at `offset`: at a piece's edge, or
// at one of `blockEnds` (each piece's offsets after a top-level block where
// the raw HTML leaves nothing open).
export function canCutPiecesAt(pieces, blockEnds, offset) {
  let start = 0;
  for (let i = 0; i < pieces.length; i++) {
    const end = start + pieces[i].length;
    if (offset === start) return true;
    if (offset <= end) return blockEnds[i].includes(offset - start);
    start = end;
  }
  return offset === start;
}

// The cleaned nodes of the HTML from `from` to `to`, each piece's part
// cleaned on its own (`rawHtml[i]` when piece i holds the document's own
// HTML), as when the pieces are shown one by one, with the text at their
// edges joined.
export function cleanedBetween(pieces, rawHtml, from, to) {
  const nodes = document.createDocumentFragment();
  let start = 0;
  for (let i = 0; i < pieces.length && start < to; i++) {
    const end = start + pieces[i].length;
    if (end > from) {
      const html = pieces[i].slice(Math.max(from - start, 0), to - start);
      const fragment = sanitizeToFragment(html, { rawHtml: rawHtml[i] });
      joinEdgeText(nodes.lastChild, fragment);
      nodes.append(fragment);
    }
    start = end;
  }
  return nodes;
}
