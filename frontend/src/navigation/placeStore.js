// The reading places of the documents read in earlier runs, by each
// document's path, kept in the web view's own storage for the app's origin
// (the app writes no files of its own). The most recently left documents
// are kept, up to a few hundred; a place joins or moves to the front when
// its document is left.
const STORAGE_KEY = "morvel:reading-places";
export const MOST_DOCUMENTS = 300;

export function createPlaceStore(storage, limit = MOST_DOCUMENTS) {
  // [path, place] pairs, the most recent first.
  function entries() {
    try {
      const stored = JSON.parse(storage.getItem(STORAGE_KEY));
      return Array.isArray(stored) ? stored.filter((entry) => Array.isArray(entry)) : [];
    } catch {
      return [];
    }
  }

  return {
    get(path) {
      return entries().find(([stored]) => stored === path)?.[1] ?? null;
    },
    put(path, place) {
      const kept = entries().filter(([stored]) => stored !== path);
      kept.unshift([path, place]);
      kept.length = Math.min(kept.length, limit);
      try {
        storage.setItem(STORAGE_KEY, JSON.stringify(kept));
      } catch {
        // Storage full or refused: this place is not kept.
      }
    },
  };
}
