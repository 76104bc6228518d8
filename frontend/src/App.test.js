import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { defineComponent, h } from "vue";
import { flushPromises, mount } from "@vue/test-utils";

// A fake host: each bridge function is a mock; events are delivered by hand.
const host = vi.hoisted(() => ({ calls: [], listeners: {} }));
vi.mock("./bridge.js", () => ({
  GetInitialFilePath: vi.fn(),
  OpenFile: vi.fn(),
  ReadMarkdown: vi.fn(),
  onEvent: vi.fn((name, callback) => {
    host.calls.push(`onEvent ${name}`);
    host.listeners[name] = callback;
  }),
  subscribeEvent: vi.fn(),
}));

import * as bridge from "./bridge.js";
import App from "./App.vue";
import { sendInitialRequestsEarly } from "./startup/initialRequests.js";

// Stands in for the renderer: records every text it is asked to show.
const rendered = [];
const RenderStub = defineComponent({
  props: { content: { type: String, default: "" } },
  setup(props) {
    return () => {
      rendered.push(props.content);
      return h("div", { class: "render-stub" }, props.content);
    };
  },
});

function deferred() {
  let resolve, reject;
  const promise = new Promise((res, rej) => ((resolve = res), (reject = rej)));
  return { promise, resolve, reject };
}

// The host answers with INITIALPATH and the texts of FILES; others fail.
function answerWith(initialPath, files = {}) {
  bridge.GetInitialFilePath.mockImplementation(() => {
    host.calls.push("GetInitialFilePath");
    return Promise.resolve(initialPath);
  });
  bridge.ReadMarkdown.mockImplementation((path) => {
    host.calls.push(`ReadMarkdown ${path}`);
    return path in files ? Promise.resolve(files[path]) : Promise.reject(`cannot read ${path}`);
  });
}

const mountApp = () => mount(App, { global: { stubs: { MarkdownRender: RenderStub } } });

async function start(initialPath, files = {}) {
  answerWith(initialPath, files);
  const wrapper = mountApp();
  await flushPromises();
  return wrapper;
}

// Every subscription before the first request, then the initial file's read.
const startupCalls = (path) => [
  "onEvent openFile",
  "onEvent fileChanged",
  "onEvent goThroughHistory",
  "onEvent openDocument",
  "GetInitialFilePath",
  `ReadMarkdown ${path}`,
];

const shown = (wrapper) => wrapper.find(".render-stub").text();

let log, error;
beforeEach(() => {
  host.calls.length = 0;
  rendered.length = 0;
  vi.clearAllMocks();
  log = vi.spyOn(console, "log").mockImplementation(() => {});
  error = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("App start-up", () => {
  it("subscribes to every event before asking for the initial file, then reads it", async () => {
    const wrapper = await start("/docs/a.md", { "/docs/a.md": "# A" });
    expect(host.calls).toEqual(startupCalls("/docs/a.md"));
    expect(log).toHaveBeenCalledWith("初始文件路径:", "/docs/a.md");
    expect(shown(wrapper)).toBe("# A");
  });

  it("logs an empty initial path and reads nothing", async () => {
    const wrapper = await start("");
    expect(log).toHaveBeenCalledWith("初始文件路径:", "");
    expect(bridge.ReadMarkdown).not.toHaveBeenCalled();
    expect(shown(wrapper)).toBe("");
  });

  it("reports a failed initial read and stays empty", async () => {
    const wrapper = await start("/missing.md");
    expect(error).toHaveBeenCalledWith("加载文件失败:", "cannot read /missing.md");
    expect(shown(wrapper)).toBe("");
  });

  it("handles an event that arrives while the initial path is on its way", async () => {
    const initial = deferred();
    bridge.GetInitialFilePath.mockReturnValue(initial.promise);
    bridge.ReadMarkdown.mockResolvedValue("changed text");
    const wrapper = mountApp();
    host.listeners.fileChanged("/docs/a.md");
    await flushPromises();
    expect(shown(wrapper)).toBe("changed text");
    initial.resolve("");
    await flushPromises();
    expect(shown(wrapper)).toBe("changed text");
  });
});

describe("App events", () => {
  it("opens the chosen file, ignores a cancel and reports failures under their labels", async () => {
    const wrapper = await start("/a.md", { "/a.md": "A", "/b.md": "B" });

    bridge.OpenFile.mockResolvedValueOnce("/b.md");
    host.listeners.openFile();
    await flushPromises();
    expect(shown(wrapper)).toBe("B");

    bridge.OpenFile.mockResolvedValueOnce("");
    host.listeners.openFile();
    await flushPromises();
    expect(bridge.ReadMarkdown).toHaveBeenCalledTimes(2);

    bridge.OpenFile.mockResolvedValueOnce("/gone.md");
    host.listeners.openFile();
    await flushPromises();
    expect(error).toHaveBeenCalledWith("加载文件失败:", "cannot read /gone.md");

    bridge.OpenFile.mockRejectedValueOnce("failed to open file dialog: no display");
    host.listeners.openFile();
    await flushPromises();
    expect(error).toHaveBeenCalledWith("打开文件失败:", "failed to open file dialog: no display");
    expect(error).toHaveBeenCalledTimes(2);
    expect(shown(wrapper)).toBe("B");
  });

  it("reloads on a change, keeps the text when the reload fails", async () => {
    const files = { "/a.md": "A" };
    const wrapper = await start("/a.md", files);

    files["/a.md"] = "A2";
    host.listeners.fileChanged("/a.md");
    await flushPromises();
    expect(log).toHaveBeenCalledWith("文件已变更:", "/a.md");
    expect(shown(wrapper)).toBe("A2");

    delete files["/a.md"];
    host.listeners.fileChanged("/a.md");
    await flushPromises();
    expect(error).toHaveBeenCalledWith("重新加载文件失败:", "cannot read /a.md");
    expect(shown(wrapper)).toBe("A2");
  });

  it("does not render again when a reload brings the same text", async () => {
    await start("/a.md", { "/a.md": "same" });
    const renders = rendered.length;
    host.listeners.fileChanged("/a.md");
    await flushPromises();
    expect(bridge.ReadMarkdown).toHaveBeenCalledTimes(2);
    expect(rendered.length).toBe(renders);
  });
});

// main.js sends the first requests before the page mounts; the shell takes
// them over when it mounts, and everything happens as if it had sent them.
describe("App with its first requests sent before it mounts", () => {
  function sendEarly(initialPath, files) {
    answerWith(initialPath, files);
    sendInitialRequestsEarly();
  }

  it("reads the initial file once, in the same order, and shows it", async () => {
    sendEarly("/a.md", { "/a.md": "# A" });
    await flushPromises();
    const wrapper = mountApp();
    await flushPromises();
    expect(host.calls).toEqual(startupCalls("/a.md"));
    expect(log).toHaveBeenCalledWith("初始文件路径:", "/a.md");
    expect(shown(wrapper)).toBe("# A");
  });

  it("reports an early read that failed once the shell mounts", async () => {
    sendEarly("/missing.md", {});
    await flushPromises();
    expect(error).not.toHaveBeenCalled();
    const wrapper = mountApp();
    await flushPromises();
    expect(error).toHaveBeenCalledWith("加载文件失败:", "cannot read /missing.md");
    expect(shown(wrapper)).toBe("");
  });

  // A change reported before the shell mounts is handled in its place: one
  // that came after the initial read started is newer than that read, and
  // its text is the one shown, however the two reads complete.
  it.each([
    { arrives: "before the path", logs: ["文件已变更:", "初始文件路径:"], shows: "initial" },
    { arrives: "after the path", logs: ["初始文件路径:", "文件已变更:"], shows: "changed" },
  ])("a change that arrives $arrives shows the $shows text", async ({ arrives, logs, shows }) => {
    const initialPath = deferred();
    const reads = [];
    bridge.ReadMarkdown.mockImplementation(() => {
      const read = deferred();
      reads.push(read);
      return read.promise;
    });
    bridge.GetInitialFilePath.mockReturnValue(initialPath.promise);
    sendInitialRequestsEarly();
    if (arrives === "after the path") {
      initialPath.resolve("/a.md");
      await flushPromises();
    }
    host.listeners.fileChanged("/a.md");
    if (arrives === "before the path") {
      initialPath.resolve("/a.md");
      await flushPromises();
    }
    const wrapper = mountApp();
    await flushPromises();
    expect(reads).toHaveLength(2);
    // The initial read starts as soon as the path is in.
    const [initialRead, changedRead] = reads;
    changedRead.resolve("changed");
    await flushPromises();
    initialRead.resolve("initial");
    await flushPromises();
    expect(log.mock.calls.map(([label]) => label)).toEqual(logs);
    expect(shown(wrapper)).toBe(shows);
  });
});
