import { describe, expect, test } from "vitest";
import { fragmentOf, linkKind } from "./linkKinds.js";
import { elementForFragment, fragmentIds } from "./fragmentTarget.js";

describe("what a click on a link asks for", () => {
  test.each([
    ["#install", { kind: "fragment", fragment: "install" }],
    ["#%E5%AE%89%E8%A3%85", { kind: "fragment", fragment: "%E5%AE%89%E8%A3%85" }],
    ["#", { kind: "fragment", fragment: "" }],
    ["https://a.org/x.md", { kind: "web" }],
    ["HTTP://a.org", { kind: "web" }],
    ["mailto:me@a.org", { kind: "web" }],
    ["other.md", { kind: "host", address: "other.md" }],
    ["../docs/My%20Notes.md#top", { kind: "host", address: "../docs/My%20Notes.md#top" }],
    ["file:///tmp/a.md", { kind: "host", address: "file:///tmp/a.md" }],
    ["ftp://a.org/x", { kind: "host", address: "ftp://a.org/x" }],
    ["  picture.png ", { kind: "host", address: "picture.png" }],
    ["", { kind: "none" }],
    [null, { kind: "none" }],
  ])("%j", (href, kind) => {
    expect(linkKind(href)).toEqual(kind);
  });

  test.each([
    ["a.md#x", "x"],
    ["a.md", ""],
    ["a.md#x#y", "x#y"],
  ])("the fragment of %j is %j", (address, fragment) => {
    expect(fragmentOf(address)).toBe(fragment);
  });
});

describe("the element of a fragment", () => {
  test.each([
    ["install", ["install"]],
    ["%E5%AE%89%E8%A3%85", ["%E5%AE%89%E8%A3%85", "安装"]],
    ["安装", ["安装", "%E5%AE%89%E8%A3%85"]],
    ["%e5%ae%89%e8%a3%85", ["%e5%ae%89%e8%a3%85", "安装", "%E5%AE%89%E8%A3%85"]],
    ["100%", ["100%"]],
    ["", []],
  ])("%j is looked up as %j", (fragment, ids) => {
    expect(fragmentIds(fragment)).toEqual(ids);
  });

  test("finds encoded heading ids from any spelling, and nothing else", () => {
    document.body.innerHTML =
      '<h2 id="%E5%AE%89%E8%A3%85">安装</h2><h2 id="usage">Usage</h2><p id="100%">x</p>';
    expect(elementForFragment("安装").textContent).toBe("安装");
    expect(elementForFragment("%e5%ae%89%e8%a3%85").textContent).toBe("安装");
    expect(elementForFragment("usage").id).toBe("usage");
    expect(elementForFragment("100%").id).toBe("100%");
    expect(elementForFragment("missing")).toBeNull();
    expect(elementForFragment("")).toBeNull();
  });
});
