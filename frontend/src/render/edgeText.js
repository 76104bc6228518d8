// Cleaned nodes that start with text, put right after a text node: one parse
// of the whole HTML would have made one node of the two, so the text joins
// the node before it. True when it did.
export function joinEdgeText(before, fragment) {
  const first = fragment.firstChild;
  if (before?.nodeType !== Node.TEXT_NODE || first?.nodeType !== Node.TEXT_NODE) return false;
  before.appendData(first.data);
  first.remove();
  return true;
}
