import { beforeEach, describe, expect, test, vi } from "vitest";
import { createRenderer } from "./createRenderer.js";

let md;
beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  md = createRenderer();
});

// The addresses that the link finder turns into links in `source`.
function linked(source) {
  const root = document.createElement("div");
  root.innerHTML = md.render(source, {});
  return [...root.querySelectorAll("a")].map((a) => a.getAttribute("href"));
}

describe("bare file names are not web addresses", () => {
  test.each([
    ["see README.md", []],
    ["see other.md and notes.markdown", []],
    ["see CHANGELOG.MD.", []],
    ["see docs/guide.md", []],
    ["see README.md#install", []],
    // Addresses with a scheme or www. and e-mail addresses stay links.
    ["see http://README.md", ["http://README.md"]],
    ["see https://point.md/news", ["https://point.md/news"]],
    ["see www.point.md", ["http://www.point.md"]],
    ["write to me@mail.md", ["mailto:me@mail.md"]],
    // Other bare host names stay links too, also beside a file name.
    ["see example.com", ["http://example.com"]],
    ["see a.md and example.org/x", ["http://example.org/x"]],
    // Written links are not the link finder's: they keep their address.
    ["[guide](guide.md)", ["guide.md"]],
    ["<http://x.md>", ["http://x.md"]],
  ])("%j", (source, addresses) => {
    expect(linked(source)).toEqual(addresses);
  });

  test("a file name stays the text it was", () => {
    expect(md.render("Read README.md -- then go", {})).toBe("<p>Read README.md – then go</p>\n");
  });
});
