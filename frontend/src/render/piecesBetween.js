// A render's HTML as the pieces it was rendered in: where it can be cut, and
// the cleaned nodes of a stretch of it. Each piece is a record of the
// render's (columnRender.js): its `html`, its `start` in the whole HTML,
// whether it holds the document's own HTML (`rawHtml`), and its `blockEnds`.
import { sanitizeToFragment } from "../markdown/sanitizeHtml.js";
import { joinEdgeText } from "./edgeText.js";

export const pieceEnd = (piece) => piece.start + piece.html.length;

// The length of the HTML of `pieces`.
export const htmlLength = (pieces) => (pieces.length ? pieceEnd(pieces.at(-1)) : 0);

// Whether the HTML of `pieces` can be cut at `offset`: at a piece's edge, or
// at one of a piece's block ends (its offsets after a top-level block where
// the raw HTML leaves nothing open).
export function canCutPiecesAt(pieces, offset) {
  for (const piece of pieces) {
    if (offset === piece.start) return true;
    if (offset <= pieceEnd(piece)) return piece.blockEnds.includes(offset - piece.start);
  }
  return offset === htmlLength(pieces);
}

// The cleaned nodes of the HTML from `from` to `to`, each piece's part
// cleaned on its own, as when the pieces are shown one by one, with the text
// at their edges joined.
export function cleanedBetween(pieces, from, to) {
  const nodes = document.createDocumentFragment();
  for (const piece of pieces) {
    if (piece.start >= to) break;
    if (pieceEnd(piece) > from) {
      const html = piece.html.slice(Math.max(from - piece.start, 0), to - piece.start);
      const fragment = sanitizeToFragment(html, { rawHtml: piece.rawHtml });
      joinEdgeText(nodes.lastChild, fragment);
      nodes.append(fragment);
    }
  }
  return nodes;
}
