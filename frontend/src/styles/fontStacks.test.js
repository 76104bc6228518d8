import { afterEach, describe, expect, test, vi } from "vitest";
import { renderShown, renderStarted } from "../navigation/afterRender.js";
import {
  familiesOf,
  refusedFamilies,
  trimFontStacks,
  trimFontStacksWhenStyled,
  withoutRefused,
} from "./fontStacks.js";

const COLUMN =
  'ui-sans-serif, system-ui, -apple-system, BlinkMacSystemFont, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif';
const MONO =
  'ui-monospace, SFMono-Regular, Menlo, Monaco, Consolas, "Liberation Mono", "Courier New", monospace';

// A stand-in engine: a line is as wide as the first family of its stack that
// the engine takes (generic families always), the families taken given.
function engineTaking(widths) {
  const taken = { monospace: 80, serif: 70, "sans-serif": 60, ...widths };
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function () {
    const family = familiesOf(this.style.fontFamily).find((name) => name in taken);
    return { width: family ? taken[family] : 0 };
  });
}

afterEach(() => {
  vi.restoreAllMocks();
  document.documentElement.removeAttribute("style");
  document.head.replaceChildren();
  document.body.replaceChildren();
});

describe("font stacks", () => {
  test.each([
    [COLUMN, 9, ["ui-sans-serif", '"Segoe UI"', "Arial", "sans-serif"]],
    ["'A, B' , C,monospace", 3, ["'A, B'", "C", "monospace"]],
    ["", 0, []],
  ])("reads the families of %j", (stack, count, some) => {
    const families = familiesOf(stack);
    expect(families).toHaveLength(count);
    for (const family of some) expect(families).toContain(family);
  });

  test.each([
    [
      "drops refused families before the first generic one only",
      ["X", "Arial", "Y", "sans-serif", "X"],
      ["X", "Y"],
      ["Arial", "sans-serif", "X"],
    ],
    ["keeps a stack without refusals", ["Arial", "sans-serif"], [], ["Arial", "sans-serif"]],
    ["keeps everything after a generic family", ["serif", "X"], ["X"], ["serif", "X"]],
  ])("%s", (_, families, refused, kept) => {
    expect(withoutRefused(families, new Set(refused))).toEqual(kept);
  });

  test("refuses exactly the families the engine does not take", () => {
    engineTaking({ Arial: 100, '"Liberation Mono"': 90 });
    const refused = refusedFamilies(["Roboto", "Arial", '"Liberation Mono"', "Menlo"]);
    expect([...refused]).toEqual(["Roboto", "Menlo"]);
    expect(document.body.children).toHaveLength(0);
  });

  test("refuses nothing when the fallbacks cannot be told apart", () => {
    engineTaking({ serif: 80 });
    expect(refusedFamilies(["Roboto"]).size).toBe(0);
  });

  test("sets each stack anew without the refused families it starts with", () => {
    engineTaking({ Arial: 100, '"Liberation Mono"': 90 });
    const root = document.documentElement;
    root.style.setProperty("--morvel-font-column", COLUMN);
    root.style.setProperty("--morvel-font-mono", MONO);
    trimFontStacks(root);
    expect(root.style.getPropertyValue("--morvel-font-column")).toBe("Arial, sans-serif");
    // Courier New is not taken here either, though it follows one taken.
    expect(root.style.getPropertyValue("--morvel-font-mono")).toBe('"Liberation Mono", monospace');
  });

  test("waits for a stylesheet still loading", () => {
    engineTaking({ Arial: 100 });
    const link = document.createElement("link");
    link.rel = "stylesheet";
    document.head.append(link);
    const root = document.documentElement;
    root.style.setProperty("--morvel-font-column", COLUMN);
    trimFontStacksWhenStyled(document);
    expect(root.style.getPropertyValue("--morvel-font-column")).toBe(COLUMN);
    link.dispatchEvent(new Event("load"));
    expect(root.style.getPropertyValue("--morvel-font-column")).toBe("Arial, sans-serif");
  });

  describe("a remembered verdict", () => {
    const LEADING = familiesOf(COLUMN).slice(0, -1);

    function storageHolding(value) {
      const items = new Map(value === undefined ? [] : [["morvel:refused-font-families", value]]);
      return {
        getItem: (key) => items.get(key) ?? null,
        setItem: (key, text) => items.set(key, text),
        remembered: () => JSON.parse(items.get("morvel:refused-font-families") ?? "null"),
      };
    }

    function startWith(storage) {
      const root = document.documentElement;
      root.removeAttribute("style");
      root.style.setProperty("--morvel-font-column", COLUMN);
      const rechecks = [];
      trimFontStacks(root, { storage, recheck: (task) => rechecks.push(task) });
      return { column: () => root.style.getPropertyValue("--morvel-font-column"), rechecks };
    }

    test("trims a later start without asking the engine, which is asked after", () => {
      engineTaking({ Arial: 100 });
      const storage = storageHolding();
      const first = startWith(storage);
      expect(first.rechecks).toHaveLength(0);
      expect(storage.remembered()).toEqual({
        probed: LEADING,
        refused: LEADING.filter((f) => f !== "Arial"),
      });

      const measured = HTMLElement.prototype.getBoundingClientRect;
      measured.mockClear();
      const later = startWith(storage);
      expect(later.column()).toBe("Arial, sans-serif");
      expect(measured).not.toHaveBeenCalled();
      expect(later.rechecks).toHaveLength(1);
      later.rechecks[0]();
      expect(measured).toHaveBeenCalled();
      expect(later.column()).toBe("Arial, sans-serif");
    });

    test("that the engine no longer gives sets the stacks anew and is replaced", () => {
      const storage = storageHolding(
        JSON.stringify({ probed: LEADING, refused: LEADING.filter((f) => f !== "Arial") }),
      );
      engineTaking({ Arial: 100, Roboto: 90 });
      const start = startWith(storage);
      expect(start.column()).toBe("Arial, sans-serif");
      start.rechecks[0]();
      expect(start.column()).toBe("Roboto, Arial, sans-serif");
      expect(storage.remembered().refused).not.toContain("Roboto");

      // Nothing refused any more: the declared stack comes back whole.
      engineTaking(Object.fromEntries(LEADING.map((family) => [family, 100])));
      const again = startWith(storage);
      again.rechecks[0]();
      expect(again.column()).toBe(familiesOf(COLUMN).join(", "));
    });

    test.each([
      ["for other families", JSON.stringify({ probed: ["Roboto"], refused: ["Roboto"] })],
      ["unreadable", "{"],
      ["of the wrong shape", JSON.stringify({ probed: LEADING })],
    ])("%s is ignored: the engine is asked at once", (_, value) => {
      vi.spyOn(console, "warn").mockImplementation(() => {});
      engineTaking({ Arial: 100 });
      const storage = storageHolding(value);
      const start = startWith(storage);
      expect(start.column()).toBe("Arial, sans-serif");
      expect(start.rechecks).toHaveLength(0);
      expect(storage.remembered().probed).toEqual(LEADING);
    });

    test("in the page, the engine is asked again only once a render on its way is done", async () => {
      vi.useFakeTimers();
      engineTaking({ Arial: 100 });
      const storage = storageHolding(
        JSON.stringify({ probed: LEADING, refused: LEADING.filter((f) => f !== "Arial") }),
      );
      document.documentElement.style.setProperty("--morvel-font-column", COLUMN);
      const measured = HTMLElement.prototype.getBoundingClientRect;
      renderStarted();
      trimFontStacksWhenStyled(document, storage);
      await vi.advanceTimersByTimeAsync(5_000);
      expect(measured).not.toHaveBeenCalled();
      renderShown();
      await vi.advanceTimersByTimeAsync(0);
      expect(measured).toHaveBeenCalled();
      vi.useRealTimers();
    });

    test("storage refused to the page: the engine is asked every time", () => {
      engineTaking({ Arial: 100 });
      const refusing = {
        getItem() {
          throw new Error("SecurityError");
        },
        setItem() {
          throw new Error("QuotaExceededError");
        },
      };
      const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
      expect(startWith(refusing).column()).toBe("Arial, sans-serif");
      expect(startWith(refusing).rechecks).toHaveLength(0);
      expect(warn.mock.calls.map(([message]) => message)).toEqual([
        "font stacks: the remembered verdict cannot be read:",
        "font stacks: the verdict cannot be remembered:",
        "font stacks: the remembered verdict cannot be read:",
        "font stacks: the verdict cannot be remembered:",
      ]);
    });

    test("a probe that cannot tell is not remembered", () => {
      engineTaking({ serif: 80 });
      const storage = storageHolding();
      expect(startWith(storage).column()).toBe(COLUMN);
      expect(storage.remembered()).toBeNull();
    });
  });
});
