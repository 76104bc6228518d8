// Keeps the marked contents entry visible: when it lies outside the visible
// part of the contents column, the column scrolls just far enough to show it.

// The column's new scroll offset, or null when the entry is already in view.
// Positions are in the column's content coordinates.
export function scrollTopRevealing({ top, bottom }, { scrollTop, height }) {
  if (top < scrollTop) return top;
  if (bottom > scrollTop + height) return Math.min(top, bottom - height);
  return null;
}

export function revealEntry(column, entry) {
  const view = column.getBoundingClientRect();
  const box = entry.getBoundingClientRect();
  const origin = view.top + column.clientTop - column.scrollTop;
  const next = scrollTopRevealing(
    { top: box.top - origin, bottom: box.bottom - origin },
    { scrollTop: column.scrollTop, height: column.clientHeight },
  );
  if (next !== null) column.scrollTop = next;
}
