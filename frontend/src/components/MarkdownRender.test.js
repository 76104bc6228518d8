import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { mount } from "@vue/test-utils";
import { nextTick } from "vue";

const calls = vi.hoisted(() => []);
vi.mock("../toc/extractHeadings.js", async (importOriginal) => {
  const { extractHeadings } = await importOriginal();
  return {
    extractHeadings: vi.fn((root) => {
      calls.push(["extractHeadings", root, document.querySelector(".markdown-body").innerHTML]);
      return extractHeadings(root);
    }),
  };
});
vi.mock("../diagrams/renderMermaidDiagrams.js", () => ({
  renderMermaidDiagrams: vi.fn(async () => {
    calls.push(["renderMermaidDiagrams"]);
  }),
}));

// Texts with a "slow" fence wait for their code colours, a grammar, and
// texts with a "late" fence for highlight.js and KaTeX themselves, until the
// test lets them load; every other text renders as with the real libraries.
const gates = vi.hoisted(() => {
  const gate = (missing) => {
    let open;
    const loaded = new Promise((resolve) => (open = resolve));
    return { missing, loaded, open: () => open(), isOpen: false };
  };
  return { slow: gate("grammars"), late: gate("libraries") };
});
const slowColours = gates.slow;
vi.mock("../markdown/codeAndMathLibraries.js", async (importOriginal) => {
  const real = await importOriginal();
  for (const gate of Object.values(gates)) gate.loaded.then(() => (gate.isOpen = true));
  const closedGate = (source) =>
    Object.entries(gates).find(([word, gate]) => source.includes("```" + word) && !gate.isOpen);
  return {
    ...real,
    missingFor: (source) => closedGate(source)?.[1].missing ?? real.missingFor(source),
    loadLibrariesFor: async (source) => {
      await closedGate(source)?.[1].loaded;
      return real.loadLibrariesFor(source);
    },
  };
});

import MarkdownRender from "./MarkdownRender.vue";
import { afterNextRender, whenRendered } from "../navigation/afterRender.js";
import { dropDrawingSheetCopies, moveDrawingSheetsToEnd } from "../diagrams/drawingSheets.js";

let wrapper;
beforeEach(() => {
  calls.length = 0;
  vi.spyOn(console, "info").mockImplementation(() => {});
});
afterEach(() => wrapper?.unmount());

async function mountWith(content) {
  wrapper = mount(MarkdownRender, { props: { content }, attachTo: document.body });
  await nextTick();
  await nextTick();
}

async function setContent(content) {
  await wrapper.setProps({ content });
  await nextTick();
}

const column = () => document.querySelector(".markdown-body");
const passNames = () => calls.map(([name]) => name);

describe("layout", () => {
  test("one row holding the contents column and the content column, with their exact classes", async () => {
    await mountWith("");
    const root = wrapper.element;
    expect(root.className).toBe("flex gap-5 p-2.5 h-screen");
    expect([...root.children].map((c) => c.className)).toEqual([
      "shrink-0 w-[266px] h-full overflow-y-auto scrollbar-thin",
      "flex-1 pr-5 overflow-y-auto scrollbar-thin markdown-body prose prose-slate max-w-none",
    ]);
    // Nothing shows in the contents column: no element, no text.
    expect(root.children[0].children).toHaveLength(0);
    expect(root.children[0].textContent).toBe("");
  });

  // The window's hint is drawn by the column while it has no node at all
  // (an attribute of the column's, which the stylesheet draws), never as part of
  // the document.
  test.each([
    ["nothing opened yet", [""], true],
    ["an empty file", ["# Before", ""], true],
    ["a file of blank lines", ["\n\n  \n"], true],
    ["a file of link definitions only", ["[site]: https://example.com"], true],
    ["a document", ["", "Some text"], false],
    ["a file that holds only a comment", ["<!-- draft -->"], true],
  ])("the column shows its hint: %s", async (_, texts, hinted) => {
    await mountWith(texts[0]);
    for (const text of texts.slice(1)) await setContent(text);
    await new Promise(whenRendered);
    expect(column().matches(":empty")).toBe(hinted);
    expect(column().hasAttribute("data-showing-nothing")).toBe(hinted);
    expect(column().dataset.emptyHint).toBe("按 Ctrl+O 打开 Markdown 文件，或把文件拖到这里");
  });
});

describe("renderMarkdown", () => {
  test("the first render at mount runs on the empty text, then both passes in order", async () => {
    await mountWith("");
    expect(column().innerHTML).toBe("");
    expect(passNames()).toEqual(["extractHeadings", "renderMermaidDiagrams"]);
  });

  test("the passes see the page already showing the new, cleaned HTML", async () => {
    await mountWith("");
    calls.length = 0;
    await setContent("# Hi\n\n<img src=a.png onerror=alert(1)>");
    const [name, root, shown] = calls[0];
    expect(name).toBe("extractHeadings");
    // The contents pass reads the page's own nodes.
    expect(root).toBe(column());
    expect(shown).toContain('<h1 id="hi" tabindex="-1">');
    expect(shown).not.toContain("onerror");
    expect(passNames()).toEqual(["extractHeadings", "renderMermaidDiagrams"]);
  });

  test("an equal text does nothing; a different text with the same HTML reruns the passes only", async () => {
    await mountWith("para");
    calls.length = 0;
    await setContent("para");
    expect(calls).toEqual([]);

    const before = column().firstChild;
    await setContent("para\n");
    expect(passNames()).toEqual(["extractHeadings", "renderMermaidDiagrams"]);
    // The column was not touched: its node is the very same.
    expect(column().firstChild).toBe(before);
  });

  test("a new text replaces the whole column", async () => {
    await mountWith("# One\n\ntext");
    await setContent("## Two");
    expect(column().querySelectorAll("h1")).toHaveLength(0);
    expect(column().querySelector("h2").id).toBe("two");
  });
});

describe("the copies of drawn diagrams' sheets go with the column's content", () => {
  test.each([
    ["a different document drops them", "# b\n\nother\n", 0],
    ["the same HTML again keeps them", "# a\n\ntext\n\n", 1],
  ])("%s", async (_, later, copies) => {
    await mountWith("# a\n\ntext\n");
    const drawn = document.createElement("div");
    drawn.innerHTML = "<style>#m {}</style>";
    document.body.append(drawn);
    moveDrawingSheetsToEnd(drawn);
    drawn.remove();
    await setContent(later);
    expect(document.querySelectorAll("style[data-drawing-sheet-copy]")).toHaveLength(copies);
    dropDrawingSheetCopies();
  });
});

describe("contents and reading position", () => {
  // jsdom has no layout: headings get offset tops by hand, one screen apart.
  async function scrollTo(top) {
    [...column().querySelectorAll("[id]")].forEach((heading, i) =>
      Object.defineProperty(heading, "offsetTop", { configurable: true, value: 1000 * i }),
    );
    column().scrollTop = top;
    column().dispatchEvent(new Event("scroll"));
    await nextTick();
  }
  const contents = () =>
    [...document.querySelectorAll(".toc-link")].map(
      (link) => link.textContent + (link.classList.contains("active") ? " *" : ""),
    );

  test("each render shows its contents at once; the mark waits for the next scroll", async () => {
    await mountWith("# One\n\n## Two\n\n## Three");
    expect(contents()).toEqual(["One", "Two", "Three"]);
    await scrollTo(1000);
    expect(contents()).toEqual(["One", "Two *", "Three"]);

    await setContent("# One\n\n## Two\n\n## Four");
    expect(contents()).toEqual(["One", "Two *", "Four"]);
    await setContent("# Five");
    expect(contents()).toEqual(["Five"]);
    await setContent("# Five\n\n## Two");
    expect(contents()).toEqual(["Five", "Two *"]);

    await scrollTo(0);
    expect(contents()).toEqual(["Five *", "Two"]);
  });

  // The entry's link takes the focus from the press; the keys must scroll
  // the column after the click.
  test.each([
    ["a top-level entry", "One"],
    ["an entry under another", "Two"],
  ])(
    "a click on %s leaves the keyboard to the column, its heading scrolled to",
    async (_, title) => {
      await mountWith("# One\n\n## Two");
      const scrolled = [];
      Element.prototype.scrollIntoView = function () {
        scrolled.push([this.id, document.activeElement === column()]);
      };
      try {
        const link = [...document.querySelectorAll(".toc-link")].find(
          (l) => l.textContent === title,
        );
        link.focus();
        link.click();
        expect(document.activeElement).toBe(column());
        // The column has the keyboard before its smooth scroll starts.
        expect(scrolled).toEqual([[title.toLowerCase(), true]]);
      } finally {
        delete Element.prototype.scrollIntoView;
      }
    },
  );
});

describe("work that waits for the whole document", () => {
  // Longer than the first piece: the rest comes in later tasks.
  const long = Array.from({ length: 3000 }, (_, i) => `paragraph ${i}`).join("\n\n");
  const lastBlock = () => column().lastElementChild?.textContent;
  const nextRender = () => new Promise((resolve) => afterNextRender(() => resolve(lastBlock())));

  test("runs once the last piece is in the column, before the passes", async () => {
    await mountWith("");
    calls.length = 0;
    const ran = new Promise((resolve) =>
      afterNextRender(() => resolve({ last: lastBlock(), passes: passNames() })),
    );
    await wrapper.setProps({ content: long });
    expect(lastBlock()).not.toBe("paragraph 2999");
    expect(await ran).toEqual({ last: "paragraph 2999", passes: [] });
  });

  test("work for a newer text never runs on the render it cut short", async () => {
    await mountWith("");
    const first = nextRender();
    await wrapper.setProps({ content: long });
    const second = nextRender();
    await wrapper.setProps({ content: `${long}\n\nthe end` });
    expect(await first).toBe("the end");
    expect(await second).toBe("the end");
  });

  test("a text that cut short the reading ahead of another still keeps the column's end", async () => {
    await mountWith("");
    const shown = nextRender();
    await wrapper.setProps({ content: long });
    await shown;
    column().lastElementChild.marker = "kept";
    const ran = nextRender();
    await wrapper.setProps({ content: `first\n\n${long}` });
    await wrapper.setProps({ content: `second\n\n${long}` });
    expect(await ran).toBe("paragraph 2999");
    expect(column().firstElementChild.textContent).toBe("second");
    expect(column().lastElementChild.marker).toBe("kept");
  });

  test("a render cut short by a newer text runs no passes; the newer text's run once", async () => {
    await mountWith("");
    calls.length = 0;
    await wrapper.setProps({ content: long });
    const cutShortAt = column().childElementCount;
    const ran = nextRender();
    await wrapper.setProps({ content: `${long}\n\nthe end` });
    // Not completed first: the column still holds what the first render had shown.
    expect(column().childElementCount).toBe(cutShortAt);
    expect(await ran).toBe("the end");
    await nextTick();
    expect(passNames()).toEqual(["extractHeadings", "renderMermaidDiagrams"]);
    expect(calls[0][2]).toBe(column().innerHTML);
  });

  test("work for a newer text that waits for its code colours never runs on the render before it", async () => {
    await mountWith("");
    await wrapper.setProps({ content: long });
    const ran = nextRender();
    await wrapper.setProps({ content: "```slow\nlet a;\n```\n\nthe end" });
    // Long enough for the cut-short render's remaining pieces.
    await new Promise((resolve) => setTimeout(resolve, 300));
    slowColours.open();
    expect(await ran).toBe("the end");
  });

  test("a text shows its blocks before its first coloured code while the colours load", async () => {
    // The newer text's HTML starts with this one's.
    await mountWith("# Later\n\nprose");
    calls.length = 0;
    const ran = nextRender();
    await setContent("# Early\n\nprose\n\n```late\nlet a;\n```\n\nthe end");
    expect(column().querySelector("h1").id).toBe("early");
    expect(column().querySelector("pre")).toBeNull();
    expect(passNames()).toEqual([]);

    // A newer text meanwhile is rendered in its place; the work waiting and
    // the passes run once, on the newer text.
    await setContent("# Later\n\nprose\n\n```late\nlet b;\n```\n\nthe end");
    expect(column().querySelector("h1").id).toBe("later");
    gates.late.open();
    expect(await ran).toBe("the end");
    await nextTick();
    expect(column().querySelector("pre code").textContent).toBe("let b;\n");
    expect(column().querySelector("#early")).toBeNull();
    expect(calls.filter(([name]) => name === "extractHeadings").map(([, , html]) => html)).toEqual([
      column().innerHTML,
    ]);
  });

  test("for the text already shown, it waits only for a render still on its way", async () => {
    await mountWith("short");
    await expect(new Promise((resolve) => whenRendered(() => resolve(lastBlock())))).resolves.toBe(
      "short",
    );
    await wrapper.setProps({ content: long });
    const ran = new Promise((resolve) => whenRendered(() => resolve(lastBlock())));
    expect(await ran).toBe("paragraph 2999");
  });
});

describe("saves into the column the document already shows", () => {
  const lastBlock = () => column().lastElementChild?.textContent;
  const nextRender = () => new Promise((resolve) => afterNextRender(() => resolve(lastBlock())));
  const paragraphs = (count, words) =>
    Array.from({ length: count }, (_, i) => `Paragraph ${i}: ${"some prose ".repeat(words)}`);

  async function showFirst(content) {
    await mountWith("");
    const ran = nextRender();
    await setContent(content);
    await ran;
  }

  // Shown whole within the render's own start: a few short pieces, then one
  // long paragraph that the first screen takes whole, long enough together
  // for the end to be kept.
  test("a document shown at once keeps its end through the next save", async () => {
    const end = [...paragraphs(4, 180), "last ".repeat(2000)].join("\n\n");
    await showFirst(`# Title\n\nintro\n\n${end}\n`);
    column().lastElementChild.marker = "kept";
    const ran = nextRender();
    await setContent(`# Title\n\nnew intro\n\n${end}\n`);
    await ran;
    expect(column().children[1].textContent).toBe("new intro");
    expect(column().lastElementChild.marker).toBe("kept");
  });

  // A comment left open at the end: the column's last place is the end of
  // what can be kept, and no node comes after it.
  test("a paragraph put in before a comment left open shows, and the passes run", async () => {
    const start = paragraphs(8, 185).join("\n\n");
    const comment = `<!-- ${"left open ".repeat(1700)}\n`;
    const error = vi.spyOn(console, "error");
    await showFirst(`${start}\n\n${comment}`);
    calls.length = 0;
    const ran = nextRender();
    await setContent(`${start}\n\nA new paragraph.\n\n${comment}`);
    await ran;
    expect(column().lastElementChild.textContent).toBe("A new paragraph.");
    await nextTick();
    expect(passNames()).toEqual(["extractHeadings", "renderMermaidDiagrams"]);
    // Kept, not shown anew.
    expect(error).not.toHaveBeenCalled();
    error.mockRestore();
  });
});
