// The column's stops for Tab with the code blocks among them: each block's
// copy button is a stop just before the block's own content, so Tab reaches
// it between the links before and after the block.
const FOCUSABLE = "a[href], area[href], button, input, select, textarea, summary, [tabindex]";

function isStop(element) {
  return element.tabIndex >= 0 && !element.disabled;
}

// The column's focusable elements and its code blocks, in document order (a
// block comes before what it holds).
export function tabStops(column) {
  const stops = [...column.querySelectorAll(`${FOCUSABLE}, pre`)];
  return stops.filter((element) => element.tagName === "PRE" || isStop(element));
}

// The stop after (or before, `backwards`) `position`, an element of the
// column or the column itself (before every stop); null when there is none.
export function stopBeside(stops, position, column, backwards) {
  const FOLLOWING = Node.DOCUMENT_POSITION_FOLLOWING;
  if (position === column) return backwards ? null : (stops[0] ?? null);
  const after = (element) =>
    element !== position && (position.compareDocumentPosition(element) & FOLLOWING) !== 0;
  if (!backwards) return stops.find(after) ?? null;
  return stops.findLast((element) => element !== position && !after(element)) ?? null;
}
