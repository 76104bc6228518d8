// The hint of a window that shows no document is drawn by the content column
// while it holds no element and no text (see styles/empty-window.css). The
// column says so with an attribute of its own (its classes stay the
// layout's), set when its children change: a stylesheet `:empty` has WebKit
// restyle the whole column with every piece of a long document put in, which
// made a large render take twice as long.
const SHOWING_NOTHING_ATTRIBUTE = "data-showing-nothing";

function holdsNothing(column) {
  for (let node = column.firstChild; node; node = node.nextSibling) {
    if (node.nodeType === Node.ELEMENT_NODE || node.nodeType === Node.TEXT_NODE) return false;
  }
  return true;
}

// Keeps the attribute in step with the column's children. A change is seen
// before the page draws it, so a first document never shows under the hint.
export function hintWhileEmpty(column) {
  const update = () => column.toggleAttribute(SHOWING_NOTHING_ATTRIBUTE, holdsNothing(column));
  update();
  new MutationObserver(update).observe(column, { childList: true });
}
