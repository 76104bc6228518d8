import { afterEach, describe, expect, test, vi } from "vitest";
import { mount } from "@vue/test-utils";
import { h, nextTick, reactive } from "vue";
import TableOfContents from "./TableOfContents.vue";
import { buildTocTree } from "./buildTocTree.js";

let wrapper;
let props;
afterEach(() => {
  wrapper?.unmount();
  document.body.replaceChildren();
});

const entry = (level, title, anchor) => ({ level, title, anchor });
const ITEMS = buildTocTree([
  entry(1, "A", "a"),
  entry(2, "安装", "%E5%AE%89%E8%A3%85"),
  entry(3, "Deep", "deep"),
  entry(4, "Deeper", "deeper"),
  entry(2, "<b>not markup</b>", "b"),
  entry(1, "E", "e"),
]);

// The box in a column of its own, as in the page.
function show(items, activeId = "") {
  props = reactive({ items, activeId });
  const Column = { render: () => h("div", { class: "column" }, [h(TableOfContents, props)]) };
  wrapper = mount(Column, { attachTo: document.body });
  return wrapper.element;
}

async function setProps(changes) {
  Object.assign(props, changes);
  await nextTick();
}

// The drawn list as nested [class, text] pairs.
function drawn(list) {
  return [...list.children].map((item) => {
    const [link, sublist] = item.children;
    const row = [item.className, link.className, link.getAttribute("href"), link.textContent];
    return sublist ? [...row, sublist.className, drawn(sublist)] : row;
  });
}

describe("the contents box", () => {
  test("header, two levels of entries linking to their anchors, nothing deeper", () => {
    const column = show(ITEMS);
    const box = column.firstElementChild;
    expect(box.className).toBe("toc-container");
    expect(
      [...box.children].map((c) => [c.className, c.children.length ? "" : c.textContent]),
    ).toEqual([
      ["toc-header", "目录"],
      ["toc-list", ""],
    ]);
    expect(box.querySelector(".toc-list").tagName).toBe("UL");
    expect(drawn(box.querySelector(".toc-list"))).toEqual([
      [
        "toc-item",
        "toc-link",
        "#a",
        "A",
        "toc-sublist",
        [
          ["toc-item", "toc-link", "#%E5%AE%89%E8%A3%85", "安装"],
          ["toc-item", "toc-link", "#b", "<b>not markup</b>"],
        ],
      ],
      ["toc-item", "toc-link", "#e", "E"],
    ]);
  });

  test("no entries: nothing is drawn in the column", () => {
    const column = show([]);
    expect(column.children).toHaveLength(0);
    expect(column.textContent).toBe("");
  });

  test.each([
    ["a top-level entry", "a", ["#a"]],
    [
      "a second-level entry with a percent-encoded anchor",
      "%E5%AE%89%E8%A3%85",
      ["#%E5%AE%89%E8%A3%85"],
    ],
    ["an entry that is not displayed", "deep", []],
    ["an id that is no entry", "gone", []],
    ["nothing", "", []],
  ])("marking %s", async (_, activeId, marked) => {
    const column = show(ITEMS, activeId);
    const active = () => [...column.querySelectorAll(".active")].map((a) => a.getAttribute("href"));
    expect(active()).toEqual(marked);
    await setProps({ activeId: "e" });
    expect(active()).toEqual(["#e"]);
  });

  test("entries are kept by anchor when the list is redrawn; repeated raw ids still draw", async () => {
    const column = show(ITEMS);
    const e = column.querySelector('[href="#e"]');
    await setProps({ items: buildTocTree([entry(1, "New", "new"), entry(1, "E", "e")]) });
    expect(column.querySelector('[href="#e"]')).toBe(e);

    await setProps({ items: buildTocTree([entry(2, "X", "x"), entry(2, "X again", "x")]) });
    expect([...column.querySelectorAll(".toc-link")].map((a) => a.textContent)).toEqual([
      "X",
      "X again",
    ]);
  });
});

describe("a click on an entry", () => {
  test("cancels the navigation and scrolls the heading smoothly to the top", async () => {
    const heading = document.createElement("h2");
    heading.id = "%E5%AE%89%E8%A3%85";
    heading.scrollIntoView = vi.fn();
    const column = show(ITEMS);
    document.body.append(heading);
    const link = column.querySelector('[href="#%E5%AE%89%E8%A3%85"]');
    const click = new MouseEvent("click", { bubbles: true, cancelable: true });
    link.dispatchEvent(click);
    expect(click.defaultPrevented).toBe(true);
    expect(heading.scrollIntoView).toHaveBeenCalledWith({ behavior: "smooth", block: "start" });
    await nextTick();
    expect(column.querySelector(".active")).toBeNull();
  });

  test("whose heading has gone does nothing", () => {
    const column = show(ITEMS);
    const click = new MouseEvent("click", { bubbles: true, cancelable: true });
    column.querySelector('[href="#e"]').dispatchEvent(click);
    expect(click.defaultPrevented).toBe(true);
  });
});

describe("the marked entry stays in view", () => {
  function geometry(column, entryTop) {
    column.getBoundingClientRect = () => ({ top: 10, bottom: 310 });
    Object.defineProperty(column, "clientHeight", { value: 300 });
    column.scrollTop = 0;
    for (const link of column.querySelectorAll(".toc-link")) {
      link.getBoundingClientRect = () => ({ top: 10 + entryTop, bottom: 40 + entryTop });
    }
  }

  test("a new mark below the visible entries scrolls the contents column to it", async () => {
    const column = show(ITEMS);
    geometry(column, 500);
    await setProps({ activeId: "e" });
    await nextTick();
    expect(column.scrollTop).toBe(530 - 300);
  });

  test("a mark already in view leaves the column where it is", async () => {
    const column = show(ITEMS);
    geometry(column, 100);
    await setProps({ activeId: "e" });
    await nextTick();
    expect(column.scrollTop).toBe(0);
  });
});

describe("during the scroll that a click starts", () => {
  // Entries 200 px apart; the contents column shows 300 px from its scroll offset.
  function geometry(column) {
    column.getBoundingClientRect = () => ({ top: 0, bottom: 300 });
    Object.defineProperty(column, "clientHeight", { value: 300 });
    [...column.querySelectorAll(".toc-link")].forEach((link, i) => {
      link.getBoundingClientRect = () => ({
        top: 200 * i - column.scrollTop,
        bottom: 200 * i + 30 - column.scrollTop,
      });
    });
  }
  const MANY = buildTocTree([..."abcdefgh"].map((name) => entry(1, name, name)));

  test("marks passed on the way do not move the contents column", async () => {
    const column = show(MANY, "a");
    geometry(column);
    column.scrollTop = 1000; // the reader scrolled the contents to "f"
    document.body.append(Object.assign(document.createElement("h1"), { id: "f" }));
    document.getElementById("f").scrollIntoView = () => {};
    column.querySelector('[href="#f"]').click();
    for (const id of ["b", "c", "d", "e", "f"]) await setProps({ activeId: id });
    await nextTick();
    expect(column.scrollTop).toBe(1000);

    // Later marks are followed again.
    await setProps({ activeId: "a" });
    await nextTick();
    expect(column.scrollTop).toBe(0);
  });

  test.each(["wheel", "keydown", "pointerdown"])(
    "a scroll that cannot reach the clicked heading: the reader's next %s shows the mark",
    async (input) => {
      const column = show(MANY, "a");
      geometry(column);
      column.scrollTop = 1200;
      column.querySelector('[href="#h"]').click();
      await setProps({ activeId: "b" });
      await nextTick();
      expect(column.scrollTop).toBe(1200);
      window.dispatchEvent(new Event(input));
      await nextTick();
      expect(column.scrollTop).toBe(200);
    },
  );
});

describe("a document with thousands of entries", () => {
  const many = (count, prefix = "s") =>
    buildTocTree(Array.from({ length: count }, (_, n) => entry(1, `S${n}`, `${prefix}${n}`)));

  test("gets its rows a step per frame, and a shown list keeps them while the next grows", async () => {
    const frames = [];
    vi.spyOn(window, "requestAnimationFrame").mockImplementation((step) => frames.push(step));
    const runFrames = async () => {
      while (frames.length) frames.shift()();
      await nextTick();
    };
    const rows = (column) => column.querySelectorAll(".toc-list > .toc-item").length;

    const column = show(many(2500), "s2400");
    expect(rows(column)).toBe(250);
    await runFrames();
    expect(rows(column)).toBe(2500);
    // The marked entry came with a later step and is still marked.
    expect(column.querySelector(".toc-link.active").getAttribute("href")).toBe("#s2400");

    // As many rows at once as the list before had reached.
    await setProps({ items: many(4500, "t") });
    expect(rows(column)).toBe(2500);
    await runFrames();
    expect(rows(column)).toBe(4500);

    await setProps({ items: ITEMS });
    expect(drawn(column.querySelector(".toc-list"))).toHaveLength(2);
    vi.restoreAllMocks();
  });
});
