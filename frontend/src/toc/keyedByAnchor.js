// Entries are keyed by their anchor when the list is redrawn. Markdown
// headings have unique ids, but raw HTML headings may repeat one; a repeat
// gets the anchor plus its count so that no two siblings share a key.
export function keyedByAnchor(items) {
  const seen = new Map();
  return items.map((item) => {
    const count = seen.get(item.anchor) ?? 0;
    seen.set(item.anchor, count + 1);
    return [count === 0 ? item.anchor : `${item.anchor}\u0000${count}`, item];
  });
}
