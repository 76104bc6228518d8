import { describe, expect, test } from "vitest";
import { createFramePacer } from "./framePacer.js";

// A pacer on a clock the test moves.
function pacerAt(frameMs) {
  const clock = { now: 0 };
  const pacer = createFramePacer(frameMs, () => clock.now);
  return { pacer, clock };
}

// One task that puts in `characters`, taking `taskMs`, then a frame of `frameMs`.
function taskThenFrame({ pacer, clock }, characters, taskMs, frameMs) {
  pacer.startTask();
  clock.now += taskMs;
  pacer.added(characters);
  pacer.endTask();
  clock.now += frameMs;
}

describe("createFramePacer", () => {
  test("knows nothing at first: only the task's own time counts", () => {
    const paced = pacerAt(75);
    paced.pacer.startTask();
    paced.pacer.added(1_000_000);
    paced.clock.now = 74;
    expect(paced.pacer.hasRoom()).toBe(true);
    paced.clock.now = 75;
    expect(paced.pacer.hasRoom()).toBe(false);
  });

  test("ends a task once its time and its frame's expected cost pass the frame", () => {
    const paced = pacerAt(75);
    // 10,000 characters cost a frame of 50 ms: 5 ms per 1,000.
    taskThenFrame(paced, 10_000, 20, 50);
    paced.pacer.startTask();
    paced.clock.now += 10;
    paced.pacer.added(12_000); // 10 ms + 60 ms expected
    expect(paced.pacer.hasRoom()).toBe(true);
    paced.pacer.added(1_000); // 10 ms + 65 ms
    expect(paced.pacer.hasRoom()).toBe(false);
  });

  test("goes halfway to each new frame's cost, and learns nothing from a task that put nothing in", () => {
    const paced = pacerAt(1_000);
    taskThenFrame(paced, 10_000, 0, 20); // 2 ms per 1,000
    taskThenFrame(paced, 10_000, 0, 60); // 6 ms per 1,000: halfway, 4
    taskThenFrame(paced, 0, 0, 500); // nothing put in: still 4
    paced.pacer.startTask();
    paced.pacer.added(249_000);
    expect(paced.pacer.hasRoom()).toBe(true); // 996 ms expected
    paced.pacer.added(1_000);
    expect(paced.pacer.hasRoom()).toBe(false); // 1,000 ms
  });

  test("leaves the task after a frame of more than twice the pacing to its own deadline", () => {
    const paced = pacerAt(75);
    taskThenFrame(paced, 10_000, 10, 400); // the first frame, with the images' wait: not this
    paced.pacer.startTask();
    paced.pacer.added(10_000);
    paced.clock.now += 10;
    expect(paced.pacer.hasRoom()).toBe(false);
    paced.pacer.endTask();
    paced.clock.now += 151; // a column whose own layout takes most of the frame
    paced.pacer.startTask();
    paced.pacer.added(100_000);
    paced.clock.now += 1_000;
    expect(paced.pacer.hasRoom()).toBe(true);
    paced.pacer.endTask();
    paced.clock.now += 100; // a frame within twice the pacing: paced again
    paced.pacer.startTask();
    paced.pacer.added(10_000);
    expect(paced.pacer.hasRoom()).toBe(false);
  });
});
