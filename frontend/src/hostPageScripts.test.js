// @vitest-environment jsdom
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { beforeEach, describe, expect, it, vi } from "vitest";

// The shell injects these scripts into every page; they live with the host.
const scriptsFolder = join(dirname(fileURLToPath(import.meta.url)), "../../host/page-scripts");
const source = (name) => readFileSync(join(scriptsFolder, name), "utf8");

// Runs a shell script in the test window as the page would get it.
function install(name, operations = []) {
  const text = source(name).replace("/*OPERATIONS*/ []", JSON.stringify(operations));
  new Function(text).call(window);
}

// jsdom's postMessage leaves the event's source empty; a browser names the
// posting window, which is what the scripts check.
window.postMessage = (data) =>
  setTimeout(() => window.dispatchEvent(new MessageEvent("message", { data, source: window })));

// Each script is installed once, as in a page; tests use event names of
// their own so that listeners do not meet.
install("ipc.js");
install("runtime.js", ["main.App.Greet", "main.App.ReadMarkdown"]);

// Plays the relay in the host's script world: answers every call the page
// posts.
function answerCalls(answer) {
  const relay = (event) => {
    if (event.data?.channel !== "morvel:call") return;
    const { name, args } = JSON.parse(event.data.message);
    window.postMessage({ channel: "morvel:reply", id: event.data.id, ...answer(name, args) }, "*");
  };
  window.addEventListener("message", relay);
  return () => window.removeEventListener("message", relay);
}

describe("page runtime", () => {
  it("publishes each operation as an async function under its qualified name", async () => {
    const calls = [];
    const stop = answerCalls((name, args) => {
      calls.push([name, args]);
      return { ok: true, value: '"done"' };
    });
    await expect(window.main.App.Greet("x")).resolves.toBe("done");
    await window.main.App.ReadMarkdown();
    stop();
    expect(calls).toEqual([
      ["main.App.Greet", ["x"]],
      ["main.App.ReadMarkdown", []],
    ]);
    expect(window.main.App.OpenFile).toBeUndefined();
  });

  it("calls the most recent listener first, with the payload as arguments", () => {
    const order = [];
    window.runtime.EventsOnMultiple("ordered", (p) => order.push(`first ${p}`), -1);
    window.runtime.EventsOnMultiple("ordered", (p) => order.push(`second ${p}`), -1);
    window.__morvelEvents.notify("ordered", ["/a.md"]);
    window.__morvelEvents.notify("unheard", []); // nobody listens: dropped
    expect(order).toEqual(["second /a.md", "first /a.md"]);
  });

  it("ends a limited subscription after its calls and on request", () => {
    const limited = vi.fn();
    const unlimited = vi.fn();
    window.runtime.EventsOnMultiple("limited", limited, 2);
    const stop = window.runtime.EventsOnMultiple("limited", unlimited, -1);
    for (let i = 0; i < 3; i++) window.__morvelEvents.notify("limited", []);
    expect(limited).toHaveBeenCalledTimes(2);
    expect(unlimited).toHaveBeenCalledTimes(3);
    stop();
    window.__morvelEvents.notify("limited", []);
    expect(unlimited).toHaveBeenCalledTimes(3);
  });

  it("keeps delivering when a listener throws", () => {
    const later = vi.fn();
    const consoleError = vi.spyOn(console, "error").mockImplementation(() => {});
    window.runtime.EventsOn("throwing", later);
    window.runtime.EventsOn("throwing", () => {
      throw new Error("boom");
    });
    window.__morvelEvents.notify("throwing", []);
    expect(later).toHaveBeenCalledOnce();
    expect(consoleError).toHaveBeenCalled();
    consoleError.mockRestore();
  });
});

describe("message bridge", () => {
  it("fulfils with the decoded result and rejects with the plain error text", async () => {
    const stop = answerCalls((name, args) =>
      name === "ok" ? { ok: true, value: JSON.stringify({ args }) } : { ok: false, value: "bad" },
    );
    await expect(window.__morvelIpc.call("ok", ["a", 1])).resolves.toEqual({ args: ["a", 1] });
    await expect(window.__morvelIpc.call("fail", [])).rejects.toBe("bad");
    stop();
  });

  it("ignores answers that another window posted", async () => {
    const pending = window.__morvelIpc.call("anything", []);
    const settled = vi.fn();
    pending.then(settled, settled);
    const forged = new MessageEvent("message", {
      data: { channel: "morvel:reply", id: 1, ok: true, value: '"forged"' },
      source: null,
    });
    window.dispatchEvent(forged);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(settled).not.toHaveBeenCalled();
  });
});
