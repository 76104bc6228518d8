import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import "katex/contrib/copy-tex";
import { installFormulaCopy } from "./formulaCopy.js";
import { createRenderer } from "../markdown/createRenderer.js";
import { sanitizeHtml } from "../markdown/sanitizeHtml.js";
import { DEFAULT_SIZES } from "../render/columnRender.js";
import { createColumnSession } from "../render/columnSession.js";

let md;
beforeAll(() => installFormulaCopy(document));
beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  md = createRenderer();
});
afterEach(() => {
  document.getSelection().removeAllRanges();
  document.body.innerHTML = "";
});

function show(source) {
  document.body.innerHTML = `<div class="markdown-body"></div>`;
  const column = document.querySelector(".markdown-body");
  column.innerHTML = sanitizeHtml(md.render(source, {}));
  return column;
}

// Selects from the start of `from` to the end of `to` and copies.
function copy(from, to = from) {
  const range = document.createRange();
  range.setStart(from, 0);
  range.setEnd(to, to.childNodes.length);
  const selection = document.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
  const data = {};
  const event = new Event("copy", { bubbles: true, cancelable: true });
  event.clipboardData = { setData: (type, value) => (data[type] = value) };
  from.dispatchEvent(event);
  return { plain: data["text/plain"], prevented: event.defaultPrevented };
}

describe("copying formulas gives their TeX", () => {
  test.each([
    ["Euler: $e^{i\\pi}+1=0$ holds.", "Euler: $e^{i\\pi}+1=0$ holds."],
    // A block keeps its lines, as KaTeX's own annotation of it would.
    ["$$\n\\int_0^1 x^2\\,dx = \\frac13\n$$", "$$\n\\int_0^1 x^2\\,dx = \\frac13\n$$"],
    ["a $$x<y \\& z$$ b", "a $$x<y \\& z$$ b"],
    ["$$a=b$$ (1)", "$$a=b$$(1)"],
    // Unparsable TeX shows as its source and copies as it shows.
    ["bad $\\frac{$ and $x$", "bad \\frac{ and $x$"],
  ])("%j", (source, expected) => {
    const column = show(source);
    const before = column.innerHTML;
    const copied = copy(column.firstElementChild, column.lastElementChild);
    expect(copied.prevented).toBe(true);
    expect(copied.plain.trim()).toBe(expected);
    // The lent annotations are gone again.
    expect(column.innerHTML).toBe(before);
  });

  test("a selection inside one formula copies that whole formula", () => {
    const column = show("x $a+b$ y $c$");
    const inner = column.querySelectorAll(".katex-html")[0];
    expect(copy(inner.querySelector(".mord")).plain).toBe("$a+b$");
  });

  test("text without formulas is left to the browser's own copy", () => {
    const column = show("plain *text*");
    expect(copy(column.firstElementChild).prevented).toBe(false);
  });

  test("a document shown in pieces copies the formulas of every piece", () => {
    document.body.innerHTML = `<div class="markdown-body"></div>`;
    const column = document.querySelector(".markdown-body");
    let source = "";
    for (let n = 0; n < 30; n++) source += `Part ${n}: $x_{${n}}$\n\n`;
    createColumnSession({ column, md }).render(source, {
      // Each later task at once.
      schedule: (step) => step(),
      sizes: {
        ...DEFAULT_SIZES,
        firstScreenStep: 1,
        firstPieceLength: 1,
        pieceLength: 1,
        parseLines: 4,
        taskMs: 0,
      },
    });
    const paragraphs = column.querySelectorAll("p");
    expect(copy(paragraphs[0]).plain).toBe("Part 0: $x_{0}$");
    expect(copy(paragraphs[29]).plain).toBe("Part 29: $x_{29}$");
  });

  test("formulas that cannot be matched to their sources copy as shown", () => {
    const column = show("$x$");
    column.insertAdjacentHTML("afterbegin", "<eq>raw</eq>");
    expect(copy(column.firstElementChild, column.lastElementChild).prevented).toBe(false);
  });
});
