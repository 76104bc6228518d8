import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { createRenderer } from "../markdown/createRenderer.js";
import { sanitizeHtml } from "../markdown/sanitizeHtml.js";

// A stand-in for Mermaid: every call waits until the test lets it finish,
// so the tests decide when each diagram completes.
const mermaid = vi.hoisted(() => ({ render: null, loads: 0, failLoad: null }));
vi.mock("./mermaidLoader.js", () => ({
  loadMermaid: async () => {
    mermaid.loads += 1;
    if (mermaid.failLoad) throw mermaid.failLoad;
    return mermaid;
  },
}));

import { renderMermaidDiagrams } from "./renderMermaidDiagrams.js";

const renderer = createRenderer();
const fence = (text, info = "mermaid") => "```" + info + "\n" + text + "\n```\n";

let pending; // calls waiting to finish: {id, text, finish()}
let active;
let mostActive;

// Like Mermaid in its frame: a text starting with "bad" (or an empty one)
// fails; any other text draws an SVG under the given id.
function drawLikeMermaid(id, text) {
  active += 1;
  mostActive = Math.max(mostActive, active);
  return new Promise((resolve, reject) => {
    pending.push({
      id,
      text,
      finish() {
        active -= 1;
        if (text === "" || text.startsWith("bad")) {
          reject(new Error(`cannot draw "${text}"`));
          return;
        }
        resolve({ svg: `<svg id="${id}"><g><text>${text}</text></g></svg>`, diagramType: "x" });
      },
    });
  });
}

// Lets every call, including those that the pass makes later, finish in turn.
async function finishAll(pass) {
  let settled = false;
  pass.then(() => (settled = true));
  while (!settled) {
    await Promise.resolve();
    await new Promise((r) => setTimeout(r, 0));
    pending.shift()?.finish();
  }
}

async function nextCall() {
  for (let i = 0; i < 50 && pending.length === 0; i++) await new Promise((r) => setTimeout(r, 0));
  expect(pending.length).toBe(1);
  return pending[0];
}

function show(markdown) {
  document.body.innerHTML =
    '<div id="app"><div class="markdown-body"></div></div>' + '<div id="other">kept</div>';
  document.querySelector(".markdown-body").innerHTML = sanitizeHtml(renderer.render(markdown, {}));
}

let log;
beforeEach(() => {
  pending = [];
  active = 0;
  mostActive = 0;
  mermaid.render = vi.fn(drawLikeMermaid);
  mermaid.loads = 0;
  mermaid.failLoad = null;
  log = [];
  vi.spyOn(console, "log").mockImplementation((...args) => log.push(["log", ...args]));
  vi.spyOn(console, "error").mockImplementation((...args) => log.push(["error", ...args]));
  document.body.removeAttribute("style");
});
afterEach(() => vi.restoreAllMocks());

const column = () => document.querySelector(".markdown-body");

describe("a document without diagrams", () => {
  test("counts none, loads nothing and leaves the body's style alone", async () => {
    show("# Title\n\n" + fence("graph TD", "Mermaid") + fence("graph TD", "mermaid:x"));
    document.body.style.overflow = "auto";
    await renderMermaidDiagrams();
    expect(log).toEqual([["log", "查找 mermaid 元素:", 0]]);
    expect(mermaid.loads).toBe(0);
    expect(document.body.style.overflow).toBe("auto");
  });
});

describe("a document with diagrams", () => {
  const markdown = [
    fence("graph TD\n  A --> B & C"),
    fence("bad text"),
    "- item\n\n  " + fence("graph LR\n  X --> Y").replace(/\n(?=.)/g, "\n  "),
    "> " + fence('pie\n  "a" : 1').replace(/\n(?=.)/g, "\n> "),
    fence(""),
    fence("graph TD\n  A --> B & C"),
    fence("  \n   journey " + "x".repeat(80) + "  \n"),
  ].join("\n");
  const texts = [
    "graph TD\n  A --> B & C",
    "bad text",
    "graph LR\n  X --> Y",
    'pie\n  "a" : 1',
    "",
    "graph TD\n  A --> B & C",
    "journey " + "x".repeat(80),
  ];

  test("draws each in document order, one at a time, with its own id, and logs each step", async () => {
    show(markdown);
    const pass = renderMermaidDiagrams();
    expect(document.body.style.overflow).toBe("hidden");
    await finishAll(pass);

    expect(mostActive).toBe(1);
    const calls = mermaid.render.mock.calls;
    expect(calls.map(([, text]) => text)).toEqual(texts);
    const ids = calls.map(([id]) => id);
    for (const id of ids) expect(id).toMatch(/^mermaid-[0-9a-z]{1,9}$/);
    expect(new Set(ids).size).toBe(ids.length);

    const steps = [];
    for (const text of texts) {
      steps.push(["log", "渲染 mermaid 代码:", text.substring(0, 50)]);
      if (text === "" || text.startsWith("bad")) {
        steps.push(["error", "Mermaid render error:", expect.any(Error)]);
      } else {
        steps.push(["log", "mermaid 渲染成功"]);
      }
    }
    expect(log).toEqual([["log", "查找 mermaid 元素:", 7], ...steps]);
    expect(log[1][2]).toBe("graph TD\n  A --> B & C");
    expect(log[13][2]).toHaveLength(50);
    expect(document.body.style.overflow).toBe("");
  });

  test("replaces each drawn block in place and leaves the failed ones as source", async () => {
    show(markdown);
    await finishAll(renderMermaidDiagrams());

    const drawn = [...column().querySelectorAll("div.language-mermaid")];
    expect(drawn.map((div) => div.parentElement.tagName)).toEqual([
      "DIV",
      "LI",
      "BLOCKQUOTE",
      "DIV",
      "DIV",
    ]);
    for (const div of drawn) {
      expect(div.children).toHaveLength(1);
      expect(div.firstElementChild.tagName.toLowerCase()).toBe("svg");
    }
    expect(drawn[0].firstElementChild.id).not.toBe(drawn[3].firstElementChild.id);
    const left = [...column().querySelectorAll("pre")];
    expect(
      left.map((pre) => [pre.className, pre.firstElementChild.className, pre.textContent]),
    ).toEqual([
      ["hljs", "language-mermaid", "bad text\n"],
      ["hljs", "language-mermaid", "\n"],
    ]);
    // The rest of the body is untouched.
    expect([...document.body.children].map((e) => e.id)).toEqual(["app", "other"]);
  });

  test("a Mermaid that cannot load fails every diagram and the pass still ends", async () => {
    show(fence("graph TD\n  A") + fence("graph TD\n  B"));
    mermaid.failLoad = new Error("module did not load");
    await renderMermaidDiagrams();
    expect(log.filter(([level]) => level === "error")).toEqual([
      ["error", "Mermaid render error:", mermaid.failLoad],
      ["error", "Mermaid render error:", mermaid.failLoad],
    ]);
    expect(column().querySelectorAll("pre code.language-mermaid")).toHaveLength(2);
    expect(document.body.style.overflow).toBe("");
  });

  test("drawing the same page again tries only the blocks that failed before", async () => {
    show(fence("graph TD\n  A") + fence("bad one"));
    await finishAll(renderMermaidDiagrams());
    mermaid.render.mockClear();
    await finishAll(renderMermaidDiagrams());
    expect(mermaid.render.mock.calls.map(([, text]) => text)).toEqual(["bad one"]);
  });
});

describe("a new pass while an earlier one is drawing", () => {
  test("the earlier pass stops at its next diagram and leaves the body's style to the newer", async () => {
    show(fence("graph TD\n  old1") + fence("graph TD\n  old2") + fence("graph TD\n  old3"));
    const older = renderMermaidDiagrams();
    const first = await nextCall();
    expect(first.text).toBe("graph TD\n  old1");

    // The new document replaces the column while old1 is being drawn.
    show(fence("graph TD\n  new1") + fence("graph TD\n  new2"));
    const newer = renderMermaidDiagrams();
    expect(document.body.style.overflow).toBe("hidden");
    pending.shift().finish();
    await older;
    expect(document.body.style.overflow).toBe("hidden");

    await finishAll(newer);
    expect(mermaid.render.mock.calls.map(([, text]) => text)).toEqual([
      "graph TD\n  old1",
      "graph TD\n  new1",
      "graph TD\n  new2",
    ]);
    expect(
      [...column().querySelectorAll(".language-mermaid text")].map((t) => t.textContent),
    ).toEqual(["graph TD\n  new1", "graph TD\n  new2"]);
    expect(document.body.style.overflow).toBe("");
  });

  test("a render arriving while Mermaid draws without pause still cuts in between diagrams", async () => {
    // Mermaid hands the thread back only at the end of a diagram: a save that
    // comes in meanwhile is a task that waits for the pass to give way.
    let newer;
    mermaid.render = vi.fn(async (id, text) => {
      if (text.endsWith("old1")) {
        const { port1, port2 } = new MessageChannel();
        port1.onmessage = () => {
          port1.close();
          show(fence("graph TD\n  new1"));
          newer = renderMermaidDiagrams();
        };
        port2.postMessage(null);
      }
      return { svg: `<svg id="${id}"><text>${text}</text></svg>` };
    });
    show(fence("graph TD\n  old1") + fence("graph TD\n  old2") + fence("graph TD\n  old3"));
    await renderMermaidDiagrams();
    await newer;
    expect(mermaid.render.mock.calls.map(([, text]) => text)).toEqual([
      "graph TD\n  old1",
      "graph TD\n  new1",
    ]);
    expect(column().querySelector("svg").textContent).toBe("graph TD\n  new1");
  });

  test("a newer pass that finds no diagrams leaves the restore to the earlier pass", async () => {
    show(fence("graph TD\n  old1") + fence("graph TD\n  old2"));
    const older = renderMermaidDiagrams();
    await nextCall();
    show("no diagrams any more");
    await renderMermaidDiagrams();
    expect(document.body.style.overflow).toBe("hidden");
    pending.shift().finish();
    await older;
    expect(mermaid.render).toHaveBeenCalledTimes(1);
    expect(document.body.style.overflow).toBe("");
  });
});
