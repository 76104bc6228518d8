import { afterEach, describe, expect, it, vi } from "vitest";
import { codeBlockAt, codeBlockText } from "./codeBlockText.js";
import { copyText } from "./clipboardText.js";
import { stopBeside, tabStops } from "./tabStops.js";
import { installCodeCopyButton } from "./codeCopyButton.js";

function column(html) {
  document.body.innerHTML = `<div id="app"><div class="markdown-body">${html}</div></div>`;
  return document.querySelector(".markdown-body");
}

afterEach(() => {
  document.body.innerHTML = "";
  vi.restoreAllMocks();
});

describe("the text a code block copies", () => {
  it.each([
    ["the renderer's closing line break is dropped", "echo hi\n", "echo hi"],
    ["trailing blanks and tabs stay", "ls  \t\n\tcd -  \n", "ls  \t\n\tcd -  "],
    ["a prompt stays", "$ make\n", "$ make"],
    ["only one break goes", "a\n\n", "a\n"],
    ["a block without a closing break keeps all", "x = 1", "x = 1"],
    ["an empty block copies nothing", "", ""],
  ])("%s", (_, text, copied) => {
    const pre = document.createElement("pre");
    pre.textContent = text;
    expect(codeBlockText(pre)).toBe(copied);
  });

  it("reads the text of coloured code, not its markup", () => {
    const body = column(
      '<pre class="hljs"><code><span class="hljs-keyword">let</span> a = &lt;b&gt;;\n</code></pre>',
    );
    expect(codeBlockText(body.querySelector("pre"))).toBe("let a = <b>;");
  });

  it("finds the block of the column under a node, and none outside it", () => {
    const body = column("<pre><code><span>x</span></code></pre><p>text</p>");
    const outside = document.createElement("pre");
    document.body.append(outside);
    expect(codeBlockAt(body.querySelector("span"), body)).toBe(body.querySelector("pre"));
    expect(codeBlockAt(body.querySelector("p"), body)).toBeNull();
    expect(codeBlockAt(outside, body)).toBeNull();
    expect(codeBlockAt(null, body)).toBeNull();
  });
});

describe("copying a text", () => {
  it("fills the copy event with the text, and no other listener sees it", async () => {
    const other = vi.fn();
    document.addEventListener("copy", other);
    const data = new Map();
    document.execCommand = vi.fn(() => {
      const event = new Event("copy", { bubbles: true, cancelable: true });
      event.clipboardData = { setData: (type, value) => data.set(type, value) };
      document.body.dispatchEvent(event);
      return true;
    });
    await expect(copyText("a \t\nb")).resolves.toBe(true);
    expect(data.get("text/plain")).toBe("a \t\nb");
    expect(other).not.toHaveBeenCalled();
    document.removeEventListener("copy", other);
  });

  it("falls back to the asynchronous clipboard, and says when both refuse", async () => {
    document.execCommand = vi.fn(() => false);
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    await expect(copyText("x")).resolves.toBe(true);
    expect(writeText).toHaveBeenCalledWith("x");
    writeText.mockImplementation(() => Promise.reject(new Error("NotAllowedError")));
    await expect(copyText("x")).resolves.toBe(false);
  });
});

describe("Tab stops with code blocks", () => {
  const html =
    '<p><a href="#a" id="a">a</a></p><pre id="p1">x</pre><pre id="p2"><a href="#in" id="in">in</a></pre><p><a href="#b" id="b">b</a></p>';

  it.each([
    ["from the column to the first link", "column", false, "a"],
    ["from a link to the next block", "a", false, "p1"],
    ["from a block to the next block", "p1", false, "p2"],
    ["from a block into a link it holds", "p2", false, "in"],
    ["from the last link to nothing", "b", false, null],
    ["back from a link to the block before", "b", true, "in"],
    ["back from a link inside a block to that block", "in", true, "p2"],
    ["back from the first link to nothing", "a", true, null],
    ["back from the column to nothing", "column", true, null],
  ])("%s", (_, from, backwards, expected) => {
    const body = column(html);
    const position = from === "column" ? body : document.getElementById(from);
    const next = stopBeside(tabStops(body), position, body, backwards);
    expect(next?.id ?? null).toBe(expected);
  });

  it("skips what Tab never stops at", () => {
    const body = column(
      '<a>no href</a><input type="checkbox" disabled><span tabindex="-1"></span><pre></pre>',
    );
    expect(tabStops(body).map((element) => element.tagName)).toEqual(["PRE"]);
  });
});

describe("the copy button", () => {
  // A column 600 px high with the block in its first 100 px.
  function setUp() {
    const body = column('<p>text</p><pre id="code"><code>npm test  \n</code></pre>');
    const rect = (top, bottom) => ({
      top,
      bottom,
      left: 0,
      right: 800,
      width: 800,
      height: bottom - top,
    });
    body.getBoundingClientRect = () => rect(0, 600);
    body.querySelector("pre").getBoundingClientRect = () => rect(0, 100);
    installCodeCopyButton(document);
    return body;
  }
  const button = () => document.querySelector("body > .code-copy-button");

  it("shows over a hovered block, outside the document's markup, and hides off it", () => {
    const body = setUp();
    const before = body.innerHTML;
    body.querySelector("code").dispatchEvent(new MouseEvent("mouseover", { bubbles: true }));
    expect(button().hidden).toBe(false);
    expect(body.innerHTML).toBe(before);
    body.querySelector("p").dispatchEvent(new MouseEvent("mouseover", { bubbles: true }));
    expect(button().hidden).toBe(true);
  });

  it("copies the block's text and says so for two seconds", async () => {
    vi.useFakeTimers();
    const body = setUp();
    let copied = null;
    document.execCommand = vi.fn(() => {
      const event = new Event("copy", { bubbles: true, cancelable: true });
      event.clipboardData = { setData: (_, value) => (copied = value) };
      document.body.dispatchEvent(event);
      return true;
    });
    body.querySelector("pre").dispatchEvent(new MouseEvent("mouseover", { bubbles: true }));
    button().click();
    await vi.advanceTimersByTimeAsync(0);
    expect(button().textContent).toBe("已复制");
    expect(copied).toBe("npm test  ");
    vi.advanceTimersByTime(1999);
    expect(button().textContent).toBe("已复制");
    vi.advanceTimersByTime(1);
    expect(button().textContent).toBe("复制");
    vi.useRealTimers();
  });

  it("is reached with Tab before the block and left with Tab after it", () => {
    const body = setUp();
    body.tabIndex = -1;
    body.focus();
    const tab = (shiftKey = false) =>
      document.activeElement.dispatchEvent(
        new KeyboardEvent("keydown", { key: "Tab", shiftKey, bubbles: true, cancelable: true }),
      );
    Element.prototype.scrollIntoView ??= () => {};
    expect(tab()).toBe(false);
    expect(document.activeElement).toBe(button());
    expect(button().hidden).toBe(false);
    expect(tab(true)).toBe(false);
    expect(document.activeElement).toBe(body);
  });
});
