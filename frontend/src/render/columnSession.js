// Everything the page's renders know of its content column: the render the
// column shows (its pieces and, while the column shows all of it, its text),
// the places the column can be cut back to, whether it holds style sheets of
// the document's own, and the render on its way. Each render starts from
// what the one before it left (columnRender.js).
import { startColumnRender, DEFAULT_SIZES } from "./columnRender.js";
import { createColumnCuts } from "./columnCuts.js";
import { createDocumentStyles } from "./documentStyles.js";
import { joinEdgeText } from "./edgeText.js";

// `md` renders the texts; `onEmptied()` runs whenever the column is emptied,
// for what goes with its content elsewhere in the page.
export function createColumnSession({ column, md, onEmptied = () => {} }) {
  const styles = createDocumentStyles();
  const cuts = createColumnCuts(column, styles);
  let rendering = null;

  const session = {
    column,
    styles,
    cuts,
    // The render the column shows, one record per piece (columnRender.js),
    // and its text while the column shows all of it (null otherwise).
    shownPieces: [],
    shownSource: null,

    // Starts showing `source`, in place of the render on its way. `schedule`,
    // `sizes`, `libraries` and `onStep` are as for startColumnRender;
    // `onShown()` runs once the column shows the whole document.
    render(
      source,
      { schedule, sizes = DEFAULT_SIZES, libraries = null, onStep, onShown = () => {} },
    ) {
      session.stop();
      let shownAtOnce = false;
      const render = startColumnRender(session, source, {
        md,
        schedule,
        sizes,
        libraries,
        onStep,
        onShown(pieces) {
          rendering = null;
          shownAtOnce = true;
          session.shownPieces = pieces;
          session.shownSource = source;
          onShown();
        },
      });
      // A render that showed the whole document at once has nothing left to stop.
      if (!shownAtOnce) rendering = render;
    },

    // A render still on its way gives way to the newer text: the column
    // keeps what it shows of it, and the newer render goes on from there.
    stop() {
      if (!rendering) return;
      const pieces = rendering.stop();
      rendering = null;
      // Unless it still shows the previous render, the column shows part of this one.
      if (pieces !== session.shownPieces) {
        session.shownPieces = pieces;
        session.shownSource = null;
      }
    },

    // Moves cleaned nodes to the end of the column, the HTML up to `end`
    // (`closed` when it leaves no element open there). Text at a piece's
    // edge joins the text before it, as one parse of the whole would have
    // made one node.
    append(fragment, end, closed) {
      styles.note(fragment);
      const joined = joinEdgeText(column.lastChild, fragment);
      column.append(fragment);
      cuts.noteMovedIn(end, { joined, closed });
    },

    // Cuts the column back to its last place at or before `offset` of the
    // HTML, or empties it when there is none; returns the place's offset.
    cutBackTo(offset) {
      const kept = cuts.cutBackTo(offset);
      if (kept === 0) session.empty();
      return kept;
    },

    // Puts cleaned nodes in place of the column's between two of its places
    // (columnCuts.js).
    replaceBetween(from, to, fragment, end) {
      styles.note(fragment);
      cuts.replaceBetween(from, to, fragment, end);
    },

    empty() {
      column.replaceChildren();
      cuts.forget();
      styles.set(false);
      onEmptied();
    },
  };
  return session;
}
