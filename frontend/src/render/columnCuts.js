// Where the content column can be cut back to: after each piece the render
// moved in, the offset of the piece's end in the render's HTML and the
// number of nodes the column then held. A newer text whose HTML starts the
// same way keeps the column's nodes up to the last such place before the
// first difference, instead of emptying the column: on a long document a
// change near the end renders only what follows it, and the diagrams drawn
// before it stay drawn. A place where the next piece's text was joined to
// the column's last text node, or where the document's own HTML leaves an
// element open, is no place to cut.
//
// Drawing a diagram replaces its block with another one, so the counts hold
// while diagrams are drawn.
import { joinEdgeText } from "./edgeText.js";

const START = { end: 0, nodes: 0, styled: false };

// The places of `column`; each also says whether the column held a style
// sheet of the document's up to there, which `styles` (documentStyles.js)
// follows when the column is cut back.
export function createColumnCuts(column, styles) {
  let cuts = [];
  return {
    // Notes a piece moved in, ending at `end` of the HTML; `joined` when its
    // first text went into the text node before it, `closed` when the HTML
    // leaves no element open at its end (otherwise what follows may belong
    // in one of them).
    noteMovedIn(end, { joined, closed }) {
      if (joined) cuts.pop();
      if (closed) cuts.push({ end, nodes: column.childNodes.length, styled: styles.held });
    },

    // The column was emptied.
    forget() {
      cuts = [];
    },

    // Cuts the column back to the last place at or before `offset` of its
    // HTML. Returns that place's offset, 0 when there is none (nothing is
    // kept, and the column is left to be emptied).
    cutBackTo(offset) {
      while (cuts.length && cuts[cuts.length - 1].end > offset) cuts.pop();
      const last = cuts.at(-1);
      if (!last) return 0;
      while (column.childNodes.length > last.nodes) column.lastChild.remove();
      styles.set(last.styled);
      return last.end;
    },

    // The last place at or before `offset`, or the column's start.
    placeAtOrBefore(offset) {
      for (let i = cuts.length - 1; i >= 0; i--) if (cuts[i].end <= offset) return cuts[i];
      return START;
    },

    // The places at or after `offset`, in order.
    placesFrom(offset) {
      return cuts.filter((cut) => cut.end >= offset);
    },

    // Puts cleaned nodes of a newer render's HTML in place of the column's
    // nodes between two of its places, `from` and `to`, when the newer HTML
    // after `end` is the column's after `to`: the nodes after `to` stay, and
    // so do their places, moved by `end - to.end`. Text at the start joins
    // the text before it.
    replaceBetween(from, to, fragment, end) {
      // Either place may be the column's end, where no node follows it.
      const after = column.childNodes[to.nodes] ?? null;
      for (let count = to.nodes - from.nodes; count > 0; count--) {
        column.childNodes[from.nodes].remove();
      }
      const joined = joinEdgeText(after ? after.previousSibling : column.lastChild, fragment);
      const nodesAtEnd = from.nodes + fragment.childNodes.length;
      column.insertBefore(fragment, after);
      const styled = styles.held;
      const shift = end - to.end;
      const kept = cuts.filter((cut) => cut.end < from.end || (cut.end === from.end && !joined));
      kept.push({ end, nodes: nodesAtEnd, styled });
      for (const cut of cuts) {
        if (cut.end > to.end) {
          kept.push({
            end: cut.end + shift,
            nodes: cut.nodes - to.nodes + nodesAtEnd,
            styled: cut.styled || styled,
          });
        }
      }
      cuts = kept;
    },
  };
}
