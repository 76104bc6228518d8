import { beforeEach, describe, expect, test, vi } from "vitest";
import { followLinkClicks } from "./followLinkClicks.js";

let handlers;
let root;
let cancelled;
beforeEach(() => {
  root = document.createElement("div");
  root.innerHTML =
    '<nav><a href="#toc">entry</a></nav>' +
    '<div class="markdown-body">' +
    '<a id="frag" href="#install"><span>deep</span></a>' +
    '<a id="file" href="other.md#x">file</a>' +
    '<a id="web" href="https://a.org" target="_blank">web</a>' +
    '<a id="empty" href="">empty</a>' +
    '<a id="plain">no address</a>' +
    "</div>";
  handlers = { scrollToFragment: vi.fn(), openAddress: vi.fn() };
  followLinkClicks(root, handlers);
  // Whether the handler cancelled the click, read after it ran; the click is
  // then cancelled so that the test's document never navigates.
  root.addEventListener("click", (event) => {
    cancelled = event.defaultPrevented;
    event.preventDefault();
  });
});

function click(selector, init = {}) {
  const event = new MouseEvent("click", { bubbles: true, cancelable: true, ...init });
  root.querySelector(selector).dispatchEvent(event);
  return { defaultPrevented: cancelled };
}

describe("clicks on the document's links", () => {
  test("a fragment scrolls, also from inside the link, and never navigates", () => {
    const event = click("#frag span");
    expect(event.defaultPrevented).toBe(true);
    expect(handlers.scrollToFragment).toHaveBeenCalledWith("install");
    expect(handlers.openAddress).not.toHaveBeenCalled();
  });

  test("a file address goes to the host as written", () => {
    expect(click("#file").defaultPrevented).toBe(true);
    expect(handlers.openAddress).toHaveBeenCalledWith("other.md#x");
  });

  test("a web address keeps the web view's own behaviour", () => {
    expect(click("#web").defaultPrevented).toBe(false);
    expect(handlers.openAddress).not.toHaveBeenCalled();
  });

  test.each([
    ["an empty address", "#empty", {}],
    ["a link without an address", "#plain", {}],
    ["a link outside the document", "nav a", {}],
    ["the middle button", "#file", { button: 1 }],
  ])("%s is left alone", (_, selector, init) => {
    click(selector, init);
    expect(handlers.scrollToFragment).not.toHaveBeenCalled();
    expect(handlers.openAddress).not.toHaveBeenCalled();
  });
});
