// Helpers for tests comparing a column rendered in pieces with the whole
// document's HTML.

// A copy of `column` with the text either side of an element the cleaning
// took out joined, as setting the whole cleaned HTML as a string does. A
// piece of many blocks is cleaned as one fragment, which keeps them apart.
export function withTextJoined(column) {
  const copy = column.cloneNode(true);
  copy.normalize();
  return copy;
}
