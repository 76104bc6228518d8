import { afterEach, describe, expect, test, vi } from "vitest";
import { firstScreenDrawn, scheduleBetweenFrames } from "./firstScreenDrawn.js";
import { createReaderActivity } from "./readerActivity.js";

// A column 600 px high holding images at the given tops, each still loading
// unless said otherwise.
function columnWithImages(images) {
  const column = document.createElement("div");
  column.getBoundingClientRect = () => ({ top: 0, bottom: 600 });
  for (const { top, complete = false } of images) {
    const image = document.createElement("img");
    image.getBoundingClientRect = () => ({ top, bottom: top + 100 });
    Object.defineProperty(image, "complete", { value: complete });
    column.append(image);
  }
  document.body.replaceChildren(column);
  return { column, images: [...column.querySelectorAll("img")] };
}

function watch(promise) {
  const state = { done: false };
  promise.then(() => (state.done = true));
  return state;
}

afterEach(() => vi.useRealTimers());

describe("firstScreenDrawn", () => {
  test("waits for the images loading on the first screen, not those below it, then a frame", async () => {
    vi.useFakeTimers();
    const { column, images } = columnWithImages([
      { top: 0, complete: true },
      { top: 300 },
      { top: 700 },
    ]);
    const drawn = watch(firstScreenDrawn(column, { imageWaitMs: 10_000, frameWaitMs: 10_000 }));

    await vi.advanceTimersByTimeAsync(5_000);
    expect(drawn.done).toBe(false);
    images[1].dispatchEvent(new Event("error"));
    await vi.advanceTimersByTimeAsync(50); // a frame, and the task after it
    expect(drawn.done).toBe(true);
  });

  // No frame ever comes here: the work waits for the image, if any, then for the frame.
  test.each([
    ["an image that takes too long", [{ top: 0 }], 300],
    ["a window that draws no frames", [], 100],
  ])("goes on after %s", async (_, images, goesOnAt) => {
    vi.useFakeTimers();
    vi.spyOn(window, "requestAnimationFrame").mockImplementation(() => 0);
    const { column } = columnWithImages(images);
    const drawn = watch(firstScreenDrawn(column, { imageWaitMs: 200, frameWaitMs: 100 }));

    await vi.advanceTimersByTimeAsync(goesOnAt - 1);
    expect(drawn.done).toBe(false);
    await vi.advanceTimersByTimeAsync(2);
    expect(drawn.done).toBe(true);
    vi.restoreAllMocks();
  });
});

describe("scheduleBetweenFrames", () => {
  test("runs every task after a frame has been drawn", async () => {
    vi.useFakeTimers();
    let frame;
    vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => (frame = callback));
    const schedule = scheduleBetweenFrames({ frameWaitMs: 100 });
    const ran = [];
    for (const task of ["first", "second"]) {
      frame = null;
      schedule(() => ran.push(task));
      await vi.advanceTimersByTimeAsync(50);
      expect(ran).not.toContain(task);
      frame(performance.now());
      await vi.advanceTimersByTimeAsync(0);
      expect(ran).toContain(task);
    }
    vi.restoreAllMocks();
  });

  test("runs the first task once the first screen's images are in and drawn", async () => {
    vi.useFakeTimers();
    let frame = null;
    vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => (frame = callback));
    const { column, images } = columnWithImages([{ top: 0 }, { top: 900 }]);
    const ran = [];
    scheduleBetweenFrames({ column, imageWaitMs: 100, frameWaitMs: 100 })(() => ran.push("first"));
    await vi.advanceTimersByTimeAsync(20);
    expect(frame).toBe(null); // not yet waiting for a frame: the image is still loading
    images[0].dispatchEvent(new Event("load"));
    await vi.advanceTimersByTimeAsync(0);
    frame(performance.now());
    await vi.advanceTimersByTimeAsync(0);
    expect(ran).toEqual(["first"]);
    vi.restoreAllMocks();
  });

  test("runs each task without a frame in a window that draws none", async () => {
    vi.useFakeTimers();
    vi.spyOn(window, "requestAnimationFrame").mockImplementation(() => 0);
    const ran = [];
    const schedule = scheduleBetweenFrames({ frameWaitMs: 100 });
    schedule(() => ran.push("first"));
    await vi.advanceTimersByTimeAsync(99);
    expect(ran).toEqual([]);
    await vi.advanceTimersByTimeAsync(2);
    expect(ran).toEqual(["first"]);
    schedule(() => ran.push("second"));
    await vi.advanceTimersByTimeAsync(101);
    expect(ran).toEqual(["first", "second"]);
    vi.restoreAllMocks();
  });

  test("runs no task while the reader scrolls", async () => {
    vi.useFakeTimers();
    vi.spyOn(window, "requestAnimationFrame").mockImplementation(() => 0);
    const input = new EventTarget();
    const reader = createReaderActivity(input, { quietMs: 300 });
    const schedule = scheduleBetweenFrames({ frameWaitMs: 100, reader });
    const ran = [];
    for (const task of ["first", "second"]) {
      input.dispatchEvent(new Event("wheel"));
      schedule(() => ran.push(task));
      await vi.advanceTimersByTimeAsync(250);
      input.dispatchEvent(new Event("wheel"));
      await vi.advanceTimersByTimeAsync(250);
      expect(ran).not.toContain(task);
      await vi.advanceTimersByTimeAsync(51);
      expect(ran).toContain(task);
    }
    vi.restoreAllMocks();
  });
});
