// Keeps the reader's place when the document is rendered again after a save:
// the block at the reading line (a heading, a paragraph…) stays at the same
// distance from the column's top; when it has gone, the scroll offset stays;
// a reader at the very end stays at the end, to follow a growing file, and
// one at the very top stays at the top.

// The reading line lies this far below the column's visible top, as for the
// contents' mark.
const READING_LINE = 90;

// The index of the last of `length` blocks whose top (`top(i)`, growing
// with i) is at or above the reading line, or -1; found by halving, since a
// long document holds thousands of blocks.
function lastAtReadingLine(length, top) {
  let low = 0;
  let high = length - 1;
  let found = -1;
  while (low <= high) {
    const middle = (low + high) >> 1;
    if (top(middle) <= READING_LINE) {
      found = middle;
      low = middle + 1;
    } else high = middle - 1;
  }
  return found;
}

// blocks: { length, top(i), key(i) } in document order, tops relative to the
// column's visible top; each is measured only when asked, since a long
// document holds thousands of blocks and a key reads a block's whole text.
// Returns the place to restore.
export function placeOf(blocks, { scrollTop, clientHeight, scrollHeight }) {
  const atEnd = scrollTop > 0 && scrollTop + clientHeight >= scrollHeight - 1;
  const index = lastAtReadingLine(blocks.length, blocks.top);
  if (index < 0) return { scrollTop, atEnd };
  return { scrollTop, atEnd, key: blocks.key(index), index, distance: blocks.top(index) };
}

// The block with `key` nearest to `index` (the earlier of two as near), or -1.
function nearestWithKey(blocks, key, index) {
  const reach = Math.max(index, blocks.length - 1 - index);
  for (let distance = 0; distance <= reach; distance++) {
    const before = index - distance;
    if (before >= 0 && before < blocks.length && blocks.key(before) === key) return before;
    const after = index + distance;
    if (distance > 0 && after < blocks.length && blocks.key(after) === key) return after;
  }
  return -1;
}

// The scroll offset that puts the place back, given the new blocks measured
// at the current offset `scrollTop`.
export function scrollTopFor(place, blocks, { scrollTop, clientHeight, scrollHeight }) {
  if (place.atEnd) return scrollHeight - clientHeight;
  // A reader at the top is at the document's start, whatever comes first.
  if (place.scrollTop === 0) return 0;
  if (place.key === undefined) return place.scrollTop;
  const best = nearestWithKey(blocks, place.key, place.index);
  if (best < 0) return place.scrollTop;
  return scrollTop + blocks.top(best) - place.distance;
}

// The column's top-level blocks, keyed by their kind and text, or by
// `keyOf` of them (a digest, for places kept across runs).
export function blocksOf(column, keyOf = (text) => text) {
  const columnTop = column.getBoundingClientRect().top;
  const elements = column.children;
  return {
    length: elements.length,
    top: (i) => elements[i].getBoundingClientRect().top - columnTop,
    key(i) {
      const element = elements[i];
      return keyOf(`${element.tagName} ${element.id} ${element.textContent}`);
    },
  };
}

export function metricsOf(column) {
  const { scrollTop, clientHeight, scrollHeight } = column;
  return { scrollTop, clientHeight, scrollHeight };
}

export function readingPlace(column) {
  return placeOf(blocksOf(column), metricsOf(column));
}

export function restoreReadingPlace(column, place) {
  column.scrollTop = scrollTopFor(place, blocksOf(column), metricsOf(column));
}

// The reader's place while blocks of the column are replaced where they
// stand (a diagram's source by its drawing, taller or shorter): the block at
// the reading line, to be kept at its distance from the column's top by
// `keepHeldPlace`. Null for a reader at the top, who stays there anyway.
export function holdReadingPlace(column) {
  if (column.scrollTop === 0) return null;
  const blocks = blocksOf(column);
  const index = lastAtReadingLine(blocks.length, blocks.top);
  if (index < 0) return null;
  return { column, block: column.children[index], distance: blocks.top(index) };
}

// Scrolls the column so that the held block, or what replaced it
// (`replacementOf(block)`), stands where the block stood.
export function keepHeldPlace(place, replacementOf) {
  const block = place.block.isConnected ? place.block : replacementOf(place.block);
  if (!block?.isConnected) return;
  const { column } = place;
  const moved =
    block.getBoundingClientRect().top - column.getBoundingClientRect().top - place.distance;
  if (moved !== 0) column.scrollTop += moved;
}
