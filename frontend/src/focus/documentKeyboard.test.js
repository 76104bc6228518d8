import { afterEach, beforeEach, describe, expect, test } from "vitest";
import {
  giveKeyboardToDocument,
  handKeyboardToDocument,
  keepKeyboardOnDocument,
} from "./documentKeyboard.js";

beforeEach(() => {
  document.body.innerHTML = `
    <div class="contents"><a href="#a" id="toc-link">A</a></div>
    <div class="markdown-body"><p>text <a href="#x" id="doc-link">x</a></p></div>`;
});
afterEach(() => {
  document.activeElement?.blur();
  document.body.innerHTML = "";
});

const column = () => document.querySelector(".markdown-body");

describe("giveKeyboardToDocument", () => {
  test("focuses the column when nothing holds the focus, without a Tab stop", () => {
    expect(giveKeyboardToDocument()).toBe(true);
    expect(document.activeElement).toBe(column());
    expect(column().tabIndex).toBe(-1);
  });

  test("leaves the focus where the user put it", () => {
    for (const id of ["toc-link", "doc-link"]) {
      document.getElementById(id).focus();
      expect(giveKeyboardToDocument()).toBe(false);
      expect(document.activeElement.id).toBe(id);
    }
  });

  test("takes it back after a re-render removed the focused element", () => {
    document.getElementById("doc-link").focus();
    column().innerHTML = "<p>new text</p>";
    expect(giveKeyboardToDocument()).toBe(true);
    expect(document.activeElement).toBe(column());
  });

  test("does nothing before the column exists", () => {
    document.body.innerHTML = "";
    expect(giveKeyboardToDocument()).toBe(false);
  });
});

describe("handKeyboardToDocument", () => {
  // The element focused before, and the one focused after.
  test.each([
    ["a contents entry", "toc-link", "column"],
    ["nothing", null, "column"],
    ["a link of the document", "doc-link", "doc-link"],
    ["the column", "column", "column"],
  ])("from %s", (_, before, after) => {
    const byName = (name) => (name === "column" ? column() : document.getElementById(name));
    if (before) byName(before).focus();
    handKeyboardToDocument();
    expect(document.activeElement).toBe(byName(after));
    expect(column().tabIndex).toBe(-1);
  });
});

test("the page getting the keyboard back gives it to the column", () => {
  keepKeyboardOnDocument(window);
  window.dispatchEvent(new Event("focus"));
  expect(document.activeElement).toBe(column());
});
