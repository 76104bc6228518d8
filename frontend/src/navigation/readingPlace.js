// Keeps the reader's place when the document is rendered again after a save:
// the block at the reading line (a heading, a paragraph…) stays at the same
// distance from the column's top; when it has gone, the scroll offset stays;
// a reader at the very end stays at the end, to follow a growing file, and
// one at the very top stays at the top.

// The reading line lies this far below the column's visible top, as for the
// contents' mark.
const READING_LINE = 90;

// blocks: [{ key, top, bottom }] in document order, tops relative to the
// column's visible top. Returns the place to restore.
export function placeOf(blocks, { scrollTop, clientHeight, scrollHeight }) {
  const atEnd = scrollTop > 0 && scrollTop + clientHeight >= scrollHeight - 1;
  let index = -1;
  for (let i = 0; i < blocks.length && blocks[i].top <= READING_LINE; i++) index = i;
  if (index < 0) return { scrollTop, atEnd };
  return { scrollTop, atEnd, key: blocks[index].key, index, distance: blocks[index].top };
}

// The scroll offset that puts the place back, given the new blocks measured
// at the current offset `scrollTop`.
export function scrollTopFor(place, blocks, { scrollTop, clientHeight, scrollHeight }) {
  if (place.atEnd) return scrollHeight - clientHeight;
  // A reader at the top is at the document's start, whatever comes first.
  if (place.scrollTop === 0) return 0;
  if (place.key === undefined) return place.scrollTop;
  let best = -1;
  for (let i = 0; i < blocks.length; i++) {
    if (blocks[i].key !== place.key) continue;
    if (best < 0 || Math.abs(i - place.index) < Math.abs(best - place.index)) best = i;
  }
  if (best < 0) return place.scrollTop;
  return scrollTop + blocks[best].top - place.distance;
}

// The column's top-level blocks, keyed by their kind and text.
function blocksOf(column) {
  const columnTop = column.getBoundingClientRect().top;
  return [...column.children].map((element) => {
    const box = element.getBoundingClientRect();
    return {
      key: `${element.tagName} ${element.id} ${element.textContent}`,
      top: box.top - columnTop,
      bottom: box.bottom - columnTop,
    };
  });
}

function metricsOf(column) {
  const { scrollTop, clientHeight, scrollHeight } = column;
  return { scrollTop, clientHeight, scrollHeight };
}

export function readingPlace(column) {
  return placeOf(blocksOf(column), metricsOf(column));
}

export function restoreReadingPlace(column, place) {
  column.scrollTop = scrollTopFor(place, blocksOf(column), metricsOf(column));
}
