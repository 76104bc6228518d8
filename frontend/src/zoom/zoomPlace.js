// Keeps the reader's place while the shell zooms the page: the block at the
// reading line stays where it stood, as a save keeps it, and a block that
// began above the column's top keeps the same share of it above the top,
// so that the line read in a long paragraph stays in view. A quick run of
// zoom steps keeps the place held before the first, so the steps do not
// drift; the place is let go once the reader scrolls or types, or a little
// after the last step.
import { contentColumn } from "../layout/contentColumn.js";
import { holdReadingPlace } from "../navigation/readingPlace.js";

export const HOLD_MS = 1500;
const READER_INPUT = ["wheel", "keydown", "pointerdown", "touchstart"];
// Ctrl alone reaches the page before the shell takes Ctrl+plus.
const MODIFIERS = new Set(["Control", "Shift", "Alt", "Meta"]);

// Where `block` is to stand: its top `distance` below the column's top, or,
// for a block that began `share` of its height above it, that share above.
export function topFor({ distance, share }, height) {
  return share > 0 ? -share * height : distance;
}

export function createZoomPlace({ win = window, column = () => contentColumn(win.document) } = {}) {
  let held = null;
  let releaseTimer = 0;
  const release = () => (held = null);

  for (const type of READER_INPUT) {
    win.addEventListener(
      type,
      (event) => {
        if (!MODIFIERS.has(event.key)) release();
      },
      { capture: true, passive: true },
    );
  }

  return {
    // The zoom is about to change.
    hold() {
      win.clearTimeout(releaseTimer);
      releaseTimer = win.setTimeout(release, HOLD_MS);
      if (held) return;
      const shown = column();
      const place = shown && holdReadingPlace(shown);
      if (!place) return;
      const height = place.block.getBoundingClientRect().height;
      held = { ...place, share: place.distance < 0 && height > 0 ? -place.distance / height : 0 };
    },
    // The page was laid out at the new zoom.
    keep() {
      if (!held?.block.isConnected) return;
      const box = held.block.getBoundingClientRect();
      const moved = box.top - held.column.getBoundingClientRect().top - topFor(held, box.height);
      if (moved !== 0) held.column.scrollTop += moved;
    },
  };
}
