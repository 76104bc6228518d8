// @vitest-environment jsdom
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it, vi } from "vitest";

// The message bridge as WebView2 runs it: the page posts each call to the
// host and the host answers with a web message. No relay runs there.
const scriptsFolder = join(dirname(fileURLToPath(import.meta.url)), "../../host/page-scripts");
const source = (name) => readFileSync(join(scriptsFolder, name), "utf8");

function install(name, operations = []) {
  const text = source(name).replace("/*OPERATIONS*/ []", JSON.stringify(operations));
  new Function(text).call(window);
}

// window.chrome.webview as the page sees it: an event target with
// postMessage, whose "message" events carry the host's web messages.
const posted = [];
const webview = new EventTarget();
webview.postMessage = (message) => posted.push(message);
window.chrome = { webview };
const hostAnswers = (data) => webview.dispatchEvent(new MessageEvent("message", { data }));

// The posted call with its id taken apart.
function lastCall() {
  const message = posted.at(-1);
  const split = message.indexOf("\n");
  return { id: message.slice(0, split), call: JSON.parse(message.slice(split + 1)) };
}

install("ipc.js");
install("runtime.js", ["main.App.Greet", "main.App.ReadMarkdown"]);

describe("message bridge on WebView2", () => {
  it("posts each call with an id of its own for the published operations", () => {
    posted.length = 0;
    window.main.App.Greet("x");
    window.main.App.ReadMarkdown("C:\\a b.md");
    const calls = posted.map((message) => message.split("\n"));
    expect(calls.map(([, call]) => JSON.parse(call))).toEqual([
      { name: "main.App.Greet", args: ["x"] },
      { name: "main.App.ReadMarkdown", args: ["C:\\a b.md"] },
    ]);
    expect(calls[0][0]).not.toBe(calls[1][0]);
  });

  it("settles with the host's text, its JSON value or its error text", async () => {
    const text = "# title\n\nline\n" + "x".repeat(100_000);
    const cases = [
      ["t" + text, "resolves", text],
      ["t", "resolves", ""],
      ["j" + JSON.stringify({ args: ["a", 1] }), "resolves", { args: ["a", 1] }],
      ["jnull", "resolves", null],
      ["eunknown bound method name 'x'", "rejects", "unknown bound method name 'x'"],
    ];
    for (const [answer, outcome, value] of cases) {
      const pending = window.__morvelIpc.call("any", []);
      hostAnswers(`${lastCall().id}\n${answer}`);
      const settled = expect(pending)[outcome];
      if (value !== null && typeof value === "object") await settled.toEqual(value);
      else await settled.toBe(value);
    }
  });

  it("answers overlapping calls each with its own answer, in any order", async () => {
    const first = window.__morvelIpc.call("slow", ["first"]);
    const firstId = lastCall().id;
    const second = window.__morvelIpc.call("slow", ["second"]);
    hostAnswers(`${lastCall().id}\ntsecond`);
    hostAnswers(`${firstId}\ntfirst`);
    await expect(Promise.all([first, second])).resolves.toEqual(["first", "second"]);
  });

  it("ignores messages that answer no call of its own, and a second answer", async () => {
    const settled = vi.fn();
    const pending = window.__morvelIpc.call("anything", []);
    pending.then(settled, settled);
    const { id } = lastCall();
    hostAnswers(`${Number(id) + 1}\ntforged`);
    hostAnswers(`${id}tforged`); // no separator
    hostAnswers({ id, text: "forged" });
    hostAnswers(`\n${id}\ntforged`);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(settled).not.toHaveBeenCalled();
    hostAnswers(`${id}\ntlate`);
    hostAnswers(`${id}\ntlater`);
    await expect(pending).resolves.toBe("late");
    expect(settled).toHaveBeenCalledOnce();
  });

  it("never reaches for the relay's events", () => {
    const relayed = vi.fn();
    window.addEventListener("morvel:call", relayed);
    window.__morvelIpc.call("any", []);
    expect(relayed).not.toHaveBeenCalled();
  });
});
