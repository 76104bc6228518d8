import { afterEach, describe, expect, test, vi } from "vitest";
import { createReaderActivity } from "./readerActivity.js";

function watch(promise) {
  const state = { done: false };
  promise.then(() => (state.done = true));
  return state;
}

function pointer(type, buttons) {
  const event = new Event(type);
  event.buttons = buttons;
  return event;
}

// A watch on a target of its own, on fake timers.
function watchedTarget() {
  vi.useFakeTimers();
  const target = new EventTarget();
  return { target, activity: createReaderActivity(target, { quietMs: 300 }) };
}

afterEach(() => vi.useRealTimers());

describe("createReaderActivity", () => {
  test("is quiet at once when the reader has done nothing", async () => {
    const quiet = watch(createReaderActivity(new EventTarget()).whenQuiet());
    await Promise.resolve();
    expect(quiet.done).toBe(true);
  });

  // What happens last, at the moment asked, and whether it holds the render back for `quietMs`.
  test.each([
    ["the reader turns the wheel", [new Event("wheel")], true],
    ["the reader presses a key", [new Event("keydown")], true],
    ["the reader touches the screen", [new Event("touchmove")], true],
    ["the reader drags the scroll bar", [new Event("scroll"), pointer("pointerup", 0)], true],
    ["the page scrolls for the reader", [new Event("scroll")], false],
  ])("when %s", async (_, last, holds) => {
    const { target, activity } = watchedTarget();
    if (holds && last[0].type === "scroll") target.dispatchEvent(pointer("pointerdown", 1));
    await vi.advanceTimersByTimeAsync(1_000);
    for (const event of last) target.dispatchEvent(event);

    const quiet = watch(activity.whenQuiet());
    await vi.advanceTimersByTimeAsync(0);
    expect(quiet.done).toBe(!holds);
    await vi.advanceTimersByTimeAsync(301);
    expect(quiet.done).toBe(true);
  });

  test("waits until the last input is `quietMs` old", async () => {
    const { target, activity } = watchedTarget();
    target.dispatchEvent(new Event("wheel"));
    const quiet = watch(activity.whenQuiet());
    await vi.advanceTimersByTimeAsync(200);
    target.dispatchEvent(new Event("wheel"));
    await vi.advanceTimersByTimeAsync(200);
    expect(quiet.done).toBe(false);
    await vi.advanceTimersByTimeAsync(101);
    expect(quiet.done).toBe(true);
  });

  test("forgets a button released outside the window", async () => {
    const { target, activity } = watchedTarget();
    target.dispatchEvent(pointer("pointerdown", 1));
    target.dispatchEvent(pointer("pointermove", 0));
    await vi.advanceTimersByTimeAsync(1_000);
    target.dispatchEvent(new Event("scroll"));
    const quiet = watch(activity.whenQuiet());
    await vi.advanceTimersByTimeAsync(0);
    expect(quiet.done).toBe(true);
  });

  test("tells whether the reader gave input since a moment", () => {
    const clock = { now: 100 };
    const target = new EventTarget();
    const activity = createReaderActivity(target, { now: () => clock.now });
    expect(activity.inputSince(0)).toBe(false);
    target.dispatchEvent(new Event("keydown"));
    clock.now = 200;
    expect(activity.inputSince(50)).toBe(true);
    expect(activity.inputSince(150)).toBe(false);
  });
});
