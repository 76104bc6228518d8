// Compares HTML, handed over in pieces, with the pieces of an earlier render
// (of which only the `html` is read).
export function createComparison(previousPieces) {
  let piece = 0;
  let offset = 0;
  let matched = 0;
  return {
    // Where the next stretch `html` first differs from the earlier pieces
    // (or goes past their end), as an offset into the whole HTML; -1 while
    // everything handed over so far is where it was before.
    differenceIn(html) {
      let at = 0;
      while (at < html.length) {
        const earlier = previousPieces[piece]?.html;
        if (earlier === undefined) return matched;
        const length = Math.min(earlier.length - offset, html.length - at);
        if (earlier.slice(offset, offset + length) !== html.slice(at, at + length)) {
          let same = 0;
          while (earlier.charCodeAt(offset + same) === html.charCodeAt(at + same)) same++;
          return matched + same;
        }
        at += length;
        offset += length;
        matched += length;
        if (offset === earlier.length) {
          piece++;
          offset = 0;
        }
      }
      return -1;
    },
    get atEnd() {
      return piece === previousPieces.length;
    },
    // How much of the HTML handed over is where it was before.
    get matched() {
      return matched;
    },
  };
}
