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

const byColumn = new WeakMap();

function stateOf(column) {
  let state = byColumn.get(column);
  if (!state) byColumn.set(column, (state = { cuts: [], styled: false }));
  return state;
}

// Notes a piece moved in, ending at `end` of the HTML; `joined` when its
// first text went into the text node before it, `closed` when the HTML
// leaves no element open at its end (otherwise what follows may belong in
// one of them), `styled` when it brought a style sheet of the document's.
export function noteMovedIn(column, end, { joined, closed, styled }) {
  const state = stateOf(column);
  state.styled ||= styled;
  if (joined) state.cuts.pop();
  if (closed) state.cuts.push({ end, nodes: column.childNodes.length, styled: state.styled });
}

// The column was emptied.
export function forgetCuts(column) {
  byColumn.delete(column);
}

// Cuts the column back to the last place at or before `offset` of its HTML.
// Returns that place's offset, 0 when there is none (nothing is kept), and
// whether what is kept holds a style sheet of the document's.
export function cutBackTo(column, offset) {
  const state = stateOf(column);
  const { cuts } = state;
  while (cuts.length && cuts[cuts.length - 1].end > offset) cuts.pop();
  const last = cuts.at(-1);
  if (!last) return { kept: 0, styled: false };
  const rest = document.createRange();
  rest.setStart(column, last.nodes);
  rest.setEnd(column, column.childNodes.length);
  rest.deleteContents();
  state.styled = last.styled;
  return { kept: last.end, styled: last.styled };
}

// Whether the column holds a style sheet of the document's own.
export function columnHoldsDocumentStyles(column) {
  return stateOf(column).styled;
}

// The last place at or before `offset`, or the column's start.
export function placeAtOrBefore(column, offset) {
  const { cuts } = stateOf(column);
  for (let i = cuts.length - 1; i >= 0; i--) if (cuts[i].end <= offset) return cuts[i];
  return { end: 0, nodes: 0, styled: false };
}

// The places at or after `offset`, in order.
export function placesFrom(column, offset) {
  return stateOf(column).cuts.filter((cut) => cut.end >= offset);
}

// Puts the cleaned nodes of a newer render's HTML in place of the column's
// nodes between two of its places, `from` and `to`, when the newer HTML after
// `end` is the column's after `to`: the nodes after `to` stay, and so do
// their places, moved by `end - to.end`. `styled` when the nodes brought a
// style sheet of the document's. Text at the start joins the text before it.
export function replaceBetween(column, from, to, fragment, { end, styled }) {
  const state = stateOf(column);
  const after = column.childNodes[to.nodes] ?? null;
  for (let node = column.childNodes[from.nodes]; node !== after;) {
    const next = node.nextSibling;
    node.remove();
    node = next;
  }
  const joined = joinEdgeText(after ? after.previousSibling : column.lastChild, fragment);
  const nodesAtEnd = from.nodes + fragment.childNodes.length;
  column.insertBefore(fragment, after);
  state.styled ||= styled;
  const shift = end - to.end;
  const cuts = state.cuts.filter((cut) => cut.end < from.end || (cut.end === from.end && !joined));
  cuts.push({ end, nodes: nodesAtEnd, styled: state.styled });
  for (const cut of state.cuts) {
    if (cut.end > to.end) {
      cuts.push({
        end: cut.end + shift,
        nodes: cut.nodes - to.nodes + nodesAtEnd,
        styled: cut.styled || state.styled,
      });
    }
  }
  state.cuts = cuts;
}
