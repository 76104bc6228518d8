// While a long render comes in, the contents show the entries of the
// headings the column already holds, and grow with it; the contents pass
// completes them once the whole document is in. A render over before the
// first read (most documents) shows its contents only then, so a save does
// not make them shrink and grow again. Each read may cost the page a layout
// of the contents, and the render's pacer counts that against the frames
// it paces, so the reads are few: the gap after one is at least the time
// the render has taken so far (reads at about 0.3, 0.6, 1.2, 2.4 s…), and
// ten times what the read cost.
import { buildTocTree } from "./buildTocTree.js";
import { headingsOf } from "./readHeadings.js";

export const FIRST_READ_MS = 300;
export const LEAST_GAP_MS = 500;
// The gap after a read, as a multiple of what the read cost.
export const GAP_PER_COST = 10;

// `read()` puts the column's entries so far into the contents; it may
// return a promise of the moment the contents show them, so that the cost
// counted is the whole of it.
export function createContentsWhileRendering(read, now = () => performance.now()) {
  let nextRead = Infinity;
  let renderStart = 0;
  let reads = 0; // a read of an earlier render sets no gap for this one
  const spaceFrom = (start, read) => {
    if (read !== reads) return;
    const end = now();
    nextRead = end + Math.max(LEAST_GAP_MS, (end - start) * GAP_PER_COST, end - renderStart);
  };
  return {
    // A render starts: the first read waits a little.
    started() {
      reads++;
      renderStart = now();
      nextRead = renderStart + FIRST_READ_MS;
    },
    // The render put more of the document into the column.
    stepped() {
      const start = now();
      if (start < nextRead) return;
      nextRead = Infinity;
      const current = reads;
      const shown = read();
      if (shown?.then) shown.then(() => spaceFrom(start, current));
      else spaceFrom(start, current);
    },
    // The whole document is in; the contents pass takes over.
    ended() {
      reads++;
      nextRead = Infinity;
    },
  };
}

// The entries of the headings in `column` so far, for one render: after
// the column is cut back where the new text differs, pieces only go in at
// its end, so each read takes the headings of the blocks added since the
// one before, and of the last block read, which may have grown. A column
// that holds fewer blocks than read, or others, is read anew.
export function createEntriesSoFar(column) {
  let headings = []; // [block, record] pairs
  let blocks = []; // the column's blocks when last read

  return function entriesSoFar() {
    const now = column.children;
    const last = blocks.length - 1;
    if (last >= 0 && now[last] !== blocks[last]) {
      headings = [];
      blocks = [];
    }
    const from = Math.max(0, blocks.length - 1);
    headings = headings.filter(([block]) => block !== blocks[from]);
    for (let i = from; i < now.length; i++) {
      for (const record of headingsOf(now[i])) headings.push([now[i], record]);
    }
    blocks = Array.from(now);
    return buildTocTree(headings.map(([, record]) => record));
  };
}
