import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { defineComponent, h, nextTick, onMounted, ref, watch } from "vue";
import { flushPromises, mount } from "@vue/test-utils";

// A fake host: each bridge function is a mock; events are delivered by hand.
const host = vi.hoisted(() => ({ listeners: {} }));
vi.mock("./bridge.js", () => ({
  GetInitialFilePath: vi.fn(),
  OpenFile: vi.fn(),
  OpenLink: vi.fn(),
  ReadMarkdown: vi.fn(),
  onEvent: vi.fn((name, callback) => (host.listeners[name] = callback)),
  subscribeEvent: vi.fn(),
}));

import * as bridge from "./bridge.js";

// The documents are their HTML; `data-top` is where an element stands in the
// column, which jsdom does not lay out.
const FILES = {
  "/a.md":
    '<h1 id="a">A</h1><a href="#part">part</a> <a href="#fn%3A1">[1]</a> ' +
    '<a href="#nowhere">nowhere</a> <a href="b.md">b</a> <a href="b.md#b-end">b end</a>' +
    '<h2 id="part" data-top="2400">Part</h2><p id="fn:1" data-top="5000">Note</p>',
  "/b.md": '<h1 id="b">B</h1><h2 id="b-end" data-top="700">End</h2>',
};

// Each test gets its own page: the App, its column's renders and the
// listeners it puts on the document and the window.
let App, renderShown, renderStarted;
let wrapper;
const added = [];
beforeEach(async () => {
  vi.resetModules();
  vi.clearAllMocks();
  for (const target of [document, window]) {
    const add = target.addEventListener.bind(target);
    vi.spyOn(target, "addEventListener").mockImplementation((...args) => {
      added.push([target, ...args]);
      add(...args);
    });
  }
  ({ default: App } = await import("./App.vue"));
  ({ renderShown, renderStarted } = await import("./navigation/afterRender.js"));
  bridge.ReadMarkdown.mockImplementation(async (path) => FILES[path]);
  bridge.OpenLink.mockImplementation(async (address) => `/${address.split("#")[0]}`);
  Element.prototype.scrollIntoView = function () {
    column().scrollTop = Number(this.dataset.top ?? 0);
  };
  vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  wrapper?.unmount();
  vi.restoreAllMocks();
  for (const [target, ...args] of added.splice(0)) target.removeEventListener(...args);
  delete Element.prototype.scrollIntoView;
});

// Stands in for the renderer: the column shows the text as HTML, whole, a
// tick after it changes, and says so as the renderer does.
const ColumnStub = defineComponent({
  props: { content: { type: String, default: "" } },
  setup(props) {
    const element = ref(null);
    const show = () => {
      element.value.innerHTML = props.content;
      renderShown();
    };
    onMounted(() => {
      renderStarted();
      show();
    });
    watch(
      () => props.content,
      () => {
        renderStarted();
        nextTick(show);
      },
    );
    return () => h("div", { class: "markdown-body", ref: element });
  },
});

const column = () => document.querySelector(".markdown-body");
const shownHeading = () => column().querySelector("h1")?.textContent;

async function start(path) {
  bridge.GetInitialFilePath.mockResolvedValue(path);
  wrapper = mount(App, {
    global: { stubs: { MarkdownRender: ColumnStub } },
    attachTo: document.body,
  });
  await flushPromises();
}

// The reader's ways, each as the page receives it.
const reader = {
  scrollTo: (top) => (column().scrollTop = top),
  click: (href) => column().querySelector(`a[href="${href}"]`).click(),
  choose: (path) => {
    bridge.OpenFile.mockResolvedValueOnce(path);
    host.listeners.openFile();
  },
  drop: (path) => host.listeners.openDocument(path),
  key: (key) =>
    document.dispatchEvent(new KeyboardEvent("keydown", { key, altKey: true, bubbles: true })),
  back: () => reader.key("ArrowLeft"),
  forward: () => reader.key("ArrowRight"),
};

describe("where a document opens", () => {
  test.each([
    ["another document chosen in the dialog", () => reader.choose("/b.md"), "B", 0],
    ["the document shown, chosen again", () => reader.choose("/a.md"), "A", 3000],
    ["another document through a link", () => reader.click("b.md"), "B", 0],
    ["a heading of another document", () => reader.click("b.md#b-end"), "B", 700],
    ["a dropped document", () => reader.drop("/b.md"), "B", 0],
  ])("%s", async (_, open, heading, scrollTop) => {
    await start("/a.md");
    reader.scrollTo(3000);
    open();
    await flushPromises();
    expect(shownHeading()).toBe(heading);
    expect(column().scrollTop).toBe(scrollTop);
  });
});

describe("back and forward over jumps within the document", () => {
  test.each([
    ["a heading", "#part", 2400],
    ["a footnote reference", "#fn%3A1", 5000],
  ])("a link to %s is a step of its own, taken without reading the file", async (_, href, at) => {
    await start("/a.md");
    reader.scrollTo(300);
    reader.click(href);
    expect(column().scrollTop).toBe(at);
    // The reader moves on from the jump's target.
    reader.scrollTo(at + 50);

    for (const [step, expected] of [
      [reader.back, 300],
      [reader.forward, at + 50],
      [reader.back, 300],
    ]) {
      step();
      await flushPromises();
      expect(column().scrollTop).toBe(expected);
    }
    expect(bridge.ReadMarkdown).toHaveBeenCalledTimes(1);
  });

  test("jumps and documents share one history; a new jump drops what lay ahead", async () => {
    await start("/a.md");
    reader.scrollTo(300);
    reader.click("#part");
    reader.scrollTo(2600);
    reader.click("b.md");
    await flushPromises();
    expect(shownHeading()).toBe("B");

    const steps = [
      [reader.back, "A", 2600],
      [reader.back, "A", 300],
      [reader.forward, "A", 2600],
      [reader.forward, "B", 0],
      [reader.back, "A", 2600],
      [reader.back, "A", 300],
    ];
    for (const [step, heading, scrollTop] of steps) {
      step();
      await flushPromises();
      expect([shownHeading(), column().scrollTop]).toEqual([heading, scrollTop]);
    }

    reader.click("#fn%3A1");
    reader.forward();
    await flushPromises();
    expect([shownHeading(), column().scrollTop]).toEqual(["A", 5000]);
  });

  test("a link to the place the last step went to takes no second step", async () => {
    await start("/a.md");
    reader.scrollTo(300);
    reader.click("#part");
    reader.scrollTo(100);
    reader.click("#part");
    expect(column().scrollTop).toBe(2400);
    reader.back();
    await flushPromises();
    expect(column().scrollTop).toBe(300);
    reader.back();
    await flushPromises();
    expect(column().scrollTop).toBe(300);
  });

  test("a link that names no element is no step", async () => {
    await start("/b.md");
    reader.choose("/a.md");
    await flushPromises();
    reader.scrollTo(300);
    reader.click("#nowhere");
    expect(column().scrollTop).toBe(300);
    reader.back();
    await flushPromises();
    expect(shownHeading()).toBe("B");
  });
});
