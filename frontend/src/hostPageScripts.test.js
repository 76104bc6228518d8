// @vitest-environment jsdom
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it, vi } from "vitest";

// The shell injects these scripts into every page; they live with the host.
const scriptsFolder = join(dirname(fileURLToPath(import.meta.url)), "../../host/page-scripts");
const source = (name) => readFileSync(join(scriptsFolder, name), "utf8");

// Runs a shell script in the test window as the page would get it.
function install(name, operations = []) {
  const text = source(name).replace("/*OPERATIONS*/ []", JSON.stringify(operations));
  new Function(text).call(window);
}

// The host's message handler as the relay sees it: answers "t" and a text,
// "j" and a JSON text or "e" and an error text, or fails on its own.
let answer = () => "jnull";
const hostMessages = [];
window.webkit = {
  messageHandlers: {
    morvel: {
      postMessage: async (message) => {
        hostMessages.push(JSON.parse(message));
        return answer(JSON.parse(message));
      },
    },
  },
};

// Each script is installed once, as in a page; tests use event names of
// their own so that listeners do not meet.
install("ipc.js");
install("relay.js");
install("runtime.js", ["main.App.Greet", "main.App.ReadMarkdown"]);

describe("page runtime", () => {
  it("publishes each operation as an async function under its qualified name", async () => {
    hostMessages.length = 0;
    answer = () => "tdone";
    await expect(window.main.App.Greet("x")).resolves.toBe("done");
    await window.main.App.ReadMarkdown();
    expect(hostMessages).toEqual([
      { name: "main.App.Greet", args: ["x"] },
      { name: "main.App.ReadMarkdown", args: [] },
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
  it("settles with the host's text, its JSON value or its error text", async () => {
    const text = "# title\n\u0000 \n" + "x".repeat(100_000);
    answer = ({ name, args }) => {
      if (name === "text") return "t" + text;
      if (name === "json") return "j" + JSON.stringify({ args });
      if (name === "error") return "eunknown bound method name 'error'";
      throw "failed to read file: open a.md: No such file or directory";
    };
    await expect(window.__morvelIpc.call("text", [])).resolves.toBe(text);
    await expect(window.__morvelIpc.call("json", ["a", 1])).resolves.toEqual({ args: ["a", 1] });
    await expect(window.__morvelIpc.call("error", [])).rejects.toBe(
      "unknown bound method name 'error'",
    );
    await expect(window.__morvelIpc.call("fail", [])).rejects.toBe(
      "failed to read file: open a.md: No such file or directory",
    );
  });

  it("answers overlapping calls each with its own reply", async () => {
    const releases = [];
    answer = ({ args }) => new Promise((resolve) => releases.push(() => resolve("t" + args[0])));
    const first = window.__morvelIpc.call("slow", ["first"]);
    const second = window.__morvelIpc.call("slow", ["second"]);
    releases[1]();
    releases[0]();
    await expect(Promise.all([first, second])).resolves.toEqual(["first", "second"]);
  });

  it("ignores answers to calls it did not make and details that are not text", async () => {
    answer = () => new Promise(() => {}); // the host never answers
    let id;
    window.addEventListener("morvel:call", (event) => (id = event.detail.split("\n")[0]), {
      once: true,
    });
    const settled = vi.fn();
    const pending = window.__morvelIpc.call("anything", []);
    pending.then(settled, settled);
    const answerEvent = (to, detail) =>
      window.dispatchEvent(new CustomEvent(`morvel:answer:${to}`, { detail }));
    answerEvent(Number(id) + 1, "tforged");
    answerEvent(id, { text: "forged" });
    window.dispatchEvent(new CustomEvent("morvel:call", { detail: { name: "main.App.Greet" } }));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(settled).not.toHaveBeenCalled();
    expect(hostMessages.at(-1)).toEqual({ name: "anything", args: [] });
    // Still waiting for its own answer, which settles it once.
    answerEvent(id, "tlate");
    answerEvent(id, "tlater");
    await expect(pending).resolves.toBe("late");
  });
});
