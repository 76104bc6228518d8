// Keeps the keyboard on the document: the content column scrolls by itself
// (the window never does), and Page Up/Down, Space, the arrows, Home and End
// scroll whatever holds the focus. So the column takes the focus whenever
// nothing else in the page has it: when a document shows, after a reload
// replaced the element that had it, and when the page gets the keyboard back
// from the window (the find bar, a dialog). Tab then goes on from the column
// to its first link, in order. A choice made outside the column that leads
// into the document (a contents entry) hands the keyboard to it as well.
import { contentColumn } from "../layout/contentColumn.js";

function focusColumn(column) {
  // Focusable by script and by a click, but no stop of its own for Tab.
  if (!column.hasAttribute("tabindex")) column.tabIndex = -1;
  column.focus({ preventScroll: true });
}

// Gives the column the focus unless another element of the page holds it.
export function giveKeyboardToDocument(doc = document) {
  const column = contentColumn(doc);
  if (!column) return false;
  const holder = doc.activeElement;
  if (holder && holder !== doc.body && holder !== doc.documentElement) return false;
  focusColumn(column);
  return true;
}

// Gives the column the focus from whatever held it, unless the focus is
// already inside the column: a link there scrolls the column too.
export function handKeyboardToDocument(doc = document) {
  const column = contentColumn(doc);
  if (!column) return false;
  if (column.contains(doc.activeElement)) return false;
  focusColumn(column);
  return true;
}

// Takes the keyboard back whenever the page regains it with nothing focused.
export function keepKeyboardOnDocument(win = window) {
  win.addEventListener("focus", () => giveKeyboardToDocument(win.document));
}
