import { beforeEach, describe, expect, it, vi } from "vitest";
import { flushPromises, mount } from "@vue/test-utils";
import { defineComponent, h } from "vue";

// Reads that overlap complete in whatever order the host answers them.
const host = vi.hoisted(() => ({ listeners: {}, reads: [] }));
vi.mock("./bridge.js", () => ({
  GetInitialFilePath: vi.fn(() => Promise.resolve("")),
  OpenFile: vi.fn(),
  ReadMarkdown: vi.fn(
    (path) =>
      new Promise((resolve, reject) => {
        host.reads.push({ path, resolve, reject });
      }),
  ),
  onEvent: vi.fn((name, callback) => {
    host.listeners[name] = callback;
  }),
  subscribeEvent: vi.fn(),
}));

import * as bridge from "./bridge.js";
import App from "./App.vue";

const RenderStub = defineComponent({
  props: { content: { type: String, default: "" } },
  setup: (props) => () => h("div", { class: "render-stub" }, props.content),
});

async function started() {
  const wrapper = mount(App, { global: { stubs: { MarkdownRender: RenderStub } } });
  await flushPromises();
  return { wrapper, shown: () => wrapper.find(".render-stub").text() };
}

describe("App with overlapping reads", () => {
  beforeEach(() => {
    host.reads.length = 0;
    vi.spyOn(console, "log").mockImplementation(() => {});
    vi.spyOn(console, "error").mockImplementation(() => {});
  });

  // Each row: the order in which three reads (started 0, 1, 2) complete,
  // and which read's text the page ends on.
  it.each([
    { completions: [0, 1, 2], shows: 2 },
    { completions: [2, 1, 0], shows: 2 },
    { completions: [1, 0, 2], shows: 2 },
    { completions: [0, 2, 1], shows: 2 },
  ])("completing in order $completions shows read $shows", async ({ completions, shows }) => {
    const { shown } = await started();
    host.listeners.fileChanged("/a.md");
    host.listeners.fileChanged("/a.md");
    host.listeners.fileChanged("/a.md");
    expect(host.reads).toHaveLength(3);
    for (const read of completions) {
      host.reads[read].resolve(`text ${read}`);
      await flushPromises();
    }
    expect(shown()).toBe(`text ${shows}`);
  });

  it("keeps the newest completed text when the latest read fails or is still pending", async () => {
    const { shown } = await started();
    bridge.OpenFile.mockResolvedValueOnce("/b.md");
    host.listeners.fileChanged("/a.md"); // read 0
    host.listeners.openFile(); // read 1, once the dialog answers
    await flushPromises();
    host.listeners.fileChanged("/a.md"); // read 2
    host.listeners.fileChanged("/a.md"); // read 3

    host.reads[1].resolve("B");
    await flushPromises();
    host.reads[0].resolve("A, stale");
    await flushPromises();
    expect(shown()).toBe("B");

    host.reads[3].reject("failed to read file: gone");
    host.reads[2].resolve("A, newer");
    await flushPromises();
    // The failed read shows nothing, so the newest text that came is shown.
    expect(shown()).toBe("A, newer");
    expect(console.error).toHaveBeenCalledWith("重新加载文件失败:", "failed to read file: gone");
  });
});
