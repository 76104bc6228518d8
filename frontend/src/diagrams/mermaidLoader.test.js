import { beforeEach, expect, test, vi } from "vitest";

const library = vi.hoisted(() => ({ initialize: vi.fn() }));
vi.mock("mermaid", () => ({ default: library }));

beforeEach(() => {
  vi.resetModules();
  library.initialize.mockReset();
});

test("the settings recorded at mount are applied once, on the first load, and never again", async () => {
  const { configureMermaid, loadMermaid } = await import("./mermaidLoader.js");
  configureMermaid({ startOnLoad: false, theme: "default" });
  expect(library.initialize).not.toHaveBeenCalled();
  const loaded = await Promise.all([loadMermaid(), loadMermaid()]);
  expect(await loadMermaid()).toBe(library);
  expect(loaded).toEqual([library, library]);
  expect(library.initialize.mock.calls).toEqual([[{ startOnLoad: false, theme: "default" }]]);
});

test("a load that failed is tried again by the next caller", async () => {
  library.initialize.mockImplementationOnce(() => {
    throw new Error("module did not load");
  });
  const { configureMermaid, loadMermaid } = await import("./mermaidLoader.js");
  configureMermaid({ startOnLoad: false, theme: "default" });
  await expect(loadMermaid()).rejects.toThrow("module did not load");
  expect(await loadMermaid()).toBe(library);
  expect(library.initialize).toHaveBeenCalledTimes(2);
});
