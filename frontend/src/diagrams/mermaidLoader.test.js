import { beforeEach, expect, test, vi } from "vitest";

const frame = vi.hoisted(() => ({ open: vi.fn(), surface: { render: () => {} } }));
vi.mock("./drawingFrame.js", () => ({ openDrawingFrame: frame.open }));

beforeEach(() => {
  vi.resetModules();
  frame.open.mockReset();
  frame.open.mockImplementation(async () => frame.surface);
});

test("the settings recorded at mount are applied once, on the first load, and never again", async () => {
  const { configureMermaid, loadMermaid } = await import("./mermaidLoader.js");
  configureMermaid({ startOnLoad: false, theme: "default" });
  expect(frame.open).not.toHaveBeenCalled();
  const loaded = await Promise.all([loadMermaid(), loadMermaid()]);
  expect(await loadMermaid()).toBe(frame.surface);
  expect(loaded).toEqual([frame.surface, frame.surface]);
  expect(frame.open.mock.calls).toEqual([[{ startOnLoad: false, theme: "default" }]]);
});

test("a load that failed is tried again by the next caller", async () => {
  frame.open.mockImplementationOnce(async () => {
    throw new Error("module did not load");
  });
  const { configureMermaid, loadMermaid } = await import("./mermaidLoader.js");
  configureMermaid({ startOnLoad: false, theme: "default" });
  await expect(loadMermaid()).rejects.toThrow("module did not load");
  expect(await loadMermaid()).toBe(frame.surface);
  expect(frame.open).toHaveBeenCalledTimes(2);
});
