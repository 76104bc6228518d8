// Reopening a document where it was left in an earlier run. While a
// document is shown, its place (the block at the reading line and the
// distance to it, as a save keeps it) is stored whenever the reader stops
// scrolling and when they move on to another document: the window may close
// at any moment, and the process ends without unloading the page. A
// document opened again in a later run goes back to its place, or to its
// top when that block is no longer there. Within a run nothing changes:
// back and forward keep their own places, and a document's place from an
// earlier run is offered once, to its first opening.
import { contentColumn } from "../layout/contentColumn.js";
import { createPlaceStore } from "./placeStore.js";
import { blocksOf, metricsOf, placeOf, scrollTopFor } from "./readingPlace.js";

const QUIET_MS = 400;

// A short digest of a block's kind and text: a block may hold megabytes of
// text, and hundreds of places are kept.
export function blockDigest(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193);
  }
  return `${text.length}:${(hash >>> 0).toString(36)}`;
}

export function placeToKeep(column) {
  return placeOf(blocksOf(column, blockDigest), metricsOf(column));
}

export function restoreKeptPlace(column, place) {
  const blocks = blocksOf(column, blockDigest);
  if (place.key !== undefined && !place.atEnd) {
    let found = false;
    for (let i = 0; i < blocks.length && !found; i++) found = blocks.key(i) === place.key;
    if (!found) {
      column.scrollTop = 0;
      return;
    }
  }
  column.scrollTop = scrollTopFor(place, blocks, metricsOf(column));
}

function localStorageOf(win) {
  try {
    return win.localStorage;
  } catch {
    return null;
  }
}

// `storage` gives the storage when first needed: its first use asks the web
// view's storage for the origin, which no start should wait for.
export function keepReadingPlaces({
  win = window,
  storage = () => localStorageOf(win),
  column = () => contentColumn(win.document),
} = {}) {
  let store = null;
  const places = () => {
    if (!store) {
      const found = storage();
      store = found ? createPlaceStore(found) : { get: () => null, put() {} };
    }
    return store;
  };
  let shownPath = null;
  const opened = new Set();
  let quietTimer = 0;

  function keep() {
    win.clearTimeout(quietTimer);
    const shown = column();
    if (shownPath && shown && shown.childElementCount > 0)
      places().put(shownPath, placeToKeep(shown));
  }

  win.document.addEventListener(
    "scroll",
    (event) => {
      if (!shownPath || event.target !== column()) return;
      win.clearTimeout(quietTimer);
      quietTimer = win.setTimeout(keep, QUIET_MS);
    },
    { capture: true, passive: true },
  );
  win.addEventListener("pagehide", keep);

  return {
    // Whether `path` is opened for the first time in this run: only then
    // may it go back to where an earlier run left it.
    firstOpening(path) {
      if (opened.has(path)) return false;
      opened.add(path);
      return true;
    },
    // Where an earlier run left `path`, or null.
    earlierPlace(path) {
      return places().get(path);
    },
    // The reader moves on from the document shown: its place is kept.
    leaving: keep,
    // `path` is now the document shown.
    shown(path) {
      opened.add(path);
      shownPath = path;
    },
    restore(place) {
      const shown = column();
      if (place && shown) restoreKeptPlace(shown, place);
    },
  };
}
