import { afterEach, describe, expect, it, vi } from "vitest";
import { diagramPassEnded, holdPrintsUntilReady } from "./printDocument.js";
import { renderShown, renderStarted } from "../navigation/afterRender.js";

afterEach(() => {
  document.body.style.overflow = "";
  vi.useRealTimers();
});

const settled = async (promise) => {
  let done = false;
  promise.then(() => (done = true));
  await vi.advanceTimersByTimeAsync(0);
  return done;
};

describe("waiting for the diagram pass", () => {
  it("goes on at once when no pass draws", async () => {
    vi.useFakeTimers();
    expect(await settled(diagramPassEnded())).toBe(true);
  });

  it("waits while a pass draws, until it gives the body's style back", async () => {
    vi.useFakeTimers();
    document.body.style.overflow = "hidden";
    const ended = diagramPassEnded();
    expect(await settled(ended)).toBe(false);
    document.body.style.overflow = "";
    await vi.waitFor(async () => expect(await settled(ended)).toBe(true));
  });

  it("gives up on a pass that never ends", async () => {
    vi.useFakeTimers();
    document.body.style.overflow = "hidden";
    const ended = diagramPassEnded(document, 1000);
    expect(await settled(ended)).toBe(false);
    await vi.advanceTimersByTimeAsync(1000);
    expect(await settled(ended)).toBe(true);
  });
});

describe("the print asked for by the shell", () => {
  const ask = (win) => {
    const goOn = vi.fn();
    const event = new CustomEvent("morvel:print", { cancelable: true, detail: goOn });
    const unheld = win.dispatchEvent(event);
    return { goOn, held: !unheld };
  };

  it("is held until the render on its way has shown the whole document", async () => {
    vi.useFakeTimers();
    const win = new EventTarget();
    win.document = document;
    holdPrintsUntilReady(win);
    renderStarted();
    const { goOn, held } = ask(win);
    expect(held).toBe(true);
    await vi.advanceTimersByTimeAsync(10);
    expect(goOn).not.toHaveBeenCalled();
    renderShown();
    await vi.advanceTimersByTimeAsync(10);
    expect(goOn).toHaveBeenCalledTimes(1);
  });

  it("goes on at once with the document shown and no diagrams drawing", async () => {
    vi.useFakeTimers();
    const win = new EventTarget();
    win.document = document;
    holdPrintsUntilReady(win);
    const { goOn } = ask(win);
    await vi.advanceTimersByTimeAsync(1);
    expect(goOn).toHaveBeenCalledTimes(1);
  });
});
