import { afterEach, describe, expect, it, vi } from "vitest";
import { MOST_DOCUMENTS, createPlaceStore } from "./placeStore.js";
import { blockDigest, keepReadingPlaces, placeToKeep, restoreKeptPlace } from "./keptPlaces.js";

function memoryStorage() {
  const items = new Map();
  return {
    getItem: (key) => items.get(key) ?? null,
    setItem: (key, value) => items.set(key, String(value)),
    items,
  };
}

describe("the store of reading places", () => {
  it("gives back each document's place by its path", () => {
    const store = createPlaceStore(memoryStorage());
    store.put("/a.md", { scrollTop: 10 });
    store.put("/b.md", { scrollTop: 20 });
    store.put("/a.md", { scrollTop: 30 });
    expect(store.get("/a.md")).toEqual({ scrollTop: 30 });
    expect(store.get("/b.md")).toEqual({ scrollTop: 20 });
    expect(store.get("/c.md")).toBeNull();
  });

  it("keeps the most recently left documents up to its limit", () => {
    const storage = memoryStorage();
    const store = createPlaceStore(storage, 3);
    for (const name of ["a", "b", "c", "d"]) store.put(`/${name}.md`, { scrollTop: 1 });
    expect(store.get("/a.md")).toBeNull();
    store.put("/b.md", { scrollTop: 2 }); // b moves to the front: c goes next
    store.put("/e.md", { scrollTop: 1 });
    expect(["b", "c", "d", "e"].map((name) => store.get(`/${name}.md`) !== null)).toEqual([
      true,
      false,
      true,
      true,
    ]);
    expect(MOST_DOCUMENTS).toBeGreaterThanOrEqual(100);
  });

  it.each([
    ["nothing stored", null],
    ["text that is no JSON", "{oops"],
    ["JSON of another shape", '{"a": 1}'],
  ])("starts empty from %s", (_, stored) => {
    const storage = memoryStorage();
    if (stored !== null) storage.setItem("morvel:reading-places", stored);
    const store = createPlaceStore(storage);
    expect(store.get("/a.md")).toBeNull();
    store.put("/a.md", { scrollTop: 5 });
    expect(store.get("/a.md")).toEqual({ scrollTop: 5 });
  });

  it("goes on when the storage refuses to write", () => {
    const store = createPlaceStore({
      getItem: () => null,
      setItem: () => {
        throw new DOMException("full", "QuotaExceededError");
      },
    });
    expect(() => store.put("/a.md", { scrollTop: 1 })).not.toThrow();
  });
});

describe("a place kept and restored", () => {
  // A column of 100 px blocks, scrolled by hand: jsdom lays nothing out.
  function columnOf(texts, scrollTop = 0) {
    const column = document.createElement("div");
    for (const text of texts)
      column.append(Object.assign(document.createElement("p"), { textContent: text }));
    const state = { scrollTop };
    Object.defineProperty(column, "scrollTop", {
      get: () => state.scrollTop,
      set: (value) => {
        state.scrollTop = value;
      },
    });
    Object.defineProperty(column, "clientHeight", { value: 300 });
    Object.defineProperty(column, "scrollHeight", { value: texts.length * 100 });
    column.getBoundingClientRect = () => ({ top: 0 });
    [...column.children].forEach((block, i) => {
      block.getBoundingClientRect = () => ({ top: i * 100 - state.scrollTop });
    });
    return column;
  }
  const texts = Array.from({ length: 20 }, (_, i) => `Paragraph ${i}.`);

  it("keeps a digest of the block, not its text", () => {
    const place = placeToKeep(columnOf([...texts.slice(0, 5), "x".repeat(100000), ...texts], 480));
    expect(place.key).toBe(blockDigest(`P  ${"x".repeat(100000)}`));
    expect(place.key.length).toBeLessThan(20);
    expect(blockDigest("a")).not.toBe(blockDigest("b"));
  });

  it.each([
    ["the same text: the same place", texts, 560],
    ["a block added above: the block stays at its distance", ["New.", ...texts], 660],
    ["the block gone: the top", texts.filter((t) => t !== "Paragraph 6."), 0],
  ])("%s", (_, newTexts, expected) => {
    const place = placeToKeep(columnOf(texts, 560));
    const opened = columnOf(newTexts);
    restoreKeptPlace(opened, place);
    expect(opened.scrollTop).toBe(expected);
  });
});

describe("keeping places across runs", () => {
  afterEach(() => vi.useRealTimers());

  function setUp(storage = memoryStorage()) {
    const column = document.createElement("div");
    column.append(document.createElement("p"));
    document.body.replaceChildren(column);
    return {
      storage,
      column,
      places: keepReadingPlaces({ win: window, storage: () => storage, column: () => column }),
    };
  }

  it("stores the place once the reader stops scrolling, and offers it once in a later run", () => {
    vi.useFakeTimers();
    const first = setUp();
    first.places.shown("/a.md");
    first.column.dispatchEvent(new Event("scroll"));
    expect(first.storage.items.size).toBe(0);
    vi.advanceTimersByTime(400);
    expect(first.storage.items.size).toBe(1);

    const later = setUp(first.storage);
    expect(later.places.firstOpening("/a.md")).toBe(true);
    expect(later.places.earlierPlace("/a.md")).not.toBeNull();
    expect(later.places.firstOpening("/a.md")).toBe(false);
    expect(later.places.earlierPlace("/b.md")).toBeNull();
  });

  it("counts a document shown in this run as opened, and touches no storage until needed", () => {
    let asked = 0;
    const column = document.createElement("div");
    const places = keepReadingPlaces({
      win: window,
      storage: () => (asked++, memoryStorage()),
      column: () => column,
    });
    places.shown("/a.md");
    expect(places.firstOpening("/a.md")).toBe(false);
    expect(asked).toBe(0);
  });
});
