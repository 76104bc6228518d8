import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { mount } from "@vue/test-utils";
import { nextTick } from "vue";

const calls = vi.hoisted(() => []);
vi.mock("../toc/extractHeadings.js", () => ({
  extractHeadings: vi.fn((html) => {
    calls.push(["extractHeadings", html, document.querySelector(".markdown-body").innerHTML]);
    return [];
  }),
}));
vi.mock("../diagrams/renderMermaidDiagrams.js", () => ({
  renderMermaidDiagrams: vi.fn(async () => {
    calls.push(["renderMermaidDiagrams"]);
  }),
}));

import MarkdownRender from "./MarkdownRender.vue";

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
    expect(root.children[0].innerHTML).toBe("");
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
    const [name, html, shown] = calls[0];
    expect(name).toBe("extractHeadings");
    expect(shown).toBe(html);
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
