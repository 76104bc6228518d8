// @vitest-environment jsdom
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CONTENT_COLUMN_SELECTOR } from "./layout/contentColumn.js";

// The find bar's script, run by the shell in the page as a function of the
// action and its text.
const here = dirname(fileURLToPath(import.meta.url));
const source = readFileSync(join(here, "../../host/page-scripts/find.js"), "utf8");
const styles = readFileSync(join(here, "styles/reader-tools.css"), "utf8");
const find = (action, text = "") =>
  JSON.parse(new Function("action", "text", source).call(window, action, text));
const kept = (name) => source.match(new RegExp(`const ${name} = "([^"]+)";`))?.[1];

// The page's layout: the contents beside the column, which holds `html`.
function page(html) {
  document.body.innerHTML = `<nav class="toc"><a href="#a">Alpha entry</a></nav>
    <article class="${CONTENT_COLUMN_SELECTOR.slice(1)}">${html}</article>`;
  return document.querySelector(CONTENT_COLUMN_SELECTOR);
}

// The highlight registry, as far as the script uses it.
class FakeHighlight extends Set {
  priority = 0;
}

beforeEach(() => {
  window.CSS = { highlights: new Map() };
  window.Highlight = FakeHighlight;
  Range.prototype.getBoundingClientRect = () => ({ top: 0, bottom: 10, left: 0, right: 10 });
});

afterEach(() => {
  find("finish");
  delete window[Symbol.for("morvel.find")];
  getSelection().removeAllRanges();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("find bar script", () => {
  it("names the column and its highlights as the page and its styles do", () => {
    expect(kept("CONTENT_COLUMN_SELECTOR")).toBe(CONTENT_COLUMN_SELECTOR);
    expect(styles).toContain(`::highlight(${kept("MATCH_HIGHLIGHT")})`);
    expect(styles).toContain(`::highlight(${kept("CURRENT_HIGHLIGHT")})`);
    expect(styles).toContain(`${CONTENT_COLUMN_SELECTOR} ::selection:window-inactive`);
  });

  it.each([
    ["case does not matter", "<p>Alpha ALPHA alpha</p>", "alpha", 3],
    ["a match runs across inline markup", "<p>foo <em>b<b>a</b>r</em> baz</p>", "foo bar", 1],
    ["the contents beside the column are not searched", "<p>alpha entry</p>", "alpha entry", 1],
    ["no match across list items", "<ul><li>end</li><li>start</li></ul>", "endstart", 0],
    ["no match across a line break", "<p>one<br>two</p>", "onetwo", 0],
    ["no match across blocks", "<p>one</p><p>two</p>", "onetwo", 0],
    [
      "the headings' permalinks are not read",
      '<h2 id="t"><a class="header-anchor">#</a> T</h2>',
      "#",
      0,
    ],
    [
      "a formula counts once, not in its MathML twin",
      '<p><span class="katex"><span class="katex-mathml">x</span><span class="katex-html">x</span></span></p>',
      "x",
      1,
    ],
    ["the text is no pattern", "<p>a.b axb a*b</p>", "a.b", 1],
    ["matches do not overlap", "<p>aaaaa</p>", "aa", 2],
    ["CJK text", "<p>阅读的乐趣，阅读</p>", "阅读", 2],
  ])("%s", (_, html, text, total) => {
    page(html);
    expect(find("search", text)).toEqual({ current: total ? 1 : 0, total, counting: false });
    if (total) expect(getSelection().toString().toLowerCase()).toBe(text.toLowerCase());
  });

  it("starts at the column's first match wherever the selection was, and wraps both ways", () => {
    const column = page("<p id='one'>match one</p><p>match two</p><p>match three</p>");
    getSelection().collapse(column.lastChild.firstChild, 3);
    expect(find("search", "match")).toMatchObject({ current: 1, total: 3 });
    expect(getSelection().anchorNode.parentNode.id).toBe("one");
    const steps = ["forward", "forward", "forward", "back", "back"].map(
      (direction) => find("step", direction).current,
    );
    expect(steps).toEqual([2, 3, 1, 3, 2]);
    expect(getSelection().anchorNode.textContent).toBe("match two");
  });

  it("highlights every match, the current one apart, and takes the highlights away when done", () => {
    page("<p>one</p><p>one one</p>");
    find("search", "one");
    find("step", "forward");
    const { highlights } = window.CSS;
    const current = [...highlights.get(kept("CURRENT_HIGHLIGHT"))];
    const others = [...highlights.get(kept("MATCH_HIGHLIGHT"))];
    expect(current.map((range) => range.startOffset)).toEqual([0]);
    expect(current[0].startContainer.data).toBe("one one");
    expect(others.map((range) => range.startContainer.data).sort()).toEqual(["one", "one one"]);
    expect(others.includes(current[0])).toBe(false);

    expect(find("finish")).toEqual({ current: 0, total: 0, counting: false });
    expect(highlights.size).toBe(0);
    expect(getSelection().toString()).toBe("one");
  });

  it("answers at once on a long column and counts the rest in slices", () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    let clock = 0;
    vi.spyOn(performance, "now").mockImplementation(() => (clock += 10));
    page(Array.from({ length: 40 }, (_, i) => `<p>block ${i} needle</p>`).join(""));
    const first = find("search", "needle");
    expect(first.counting).toBe(true);
    expect(first.current).toBe(1);
    expect(first.total).toBeLessThan(40);

    // A step past what is counted finds the next match at once.
    const counted = first.total;
    for (let i = 1; i <= counted; i++) find("step", "forward");
    expect(find("status")).toMatchObject({ current: counted + 1 });

    vi.runAllTimers();
    expect(find("status")).toEqual({ current: counted + 1, total: 40, counting: false });
  });

  it("a step back from the first match while counting goes to the very last", () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    let clock = 0;
    vi.spyOn(performance, "now").mockImplementation(() => (clock += 10));
    page(Array.from({ length: 30 }, (_, i) => `<p>needle ${i}</p>`).join(""));
    find("search", "needle");
    expect(find("step", "back")).toEqual({ current: 30, total: 30, counting: false });
    expect(getSelection().anchorNode.data).toBe("needle 29");
  });

  it("counts again once the column has changed, keeping the current match and the view", () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const column = page("<p>word</p><p>word</p>");
    find("search", "word");
    find("step", "forward");
    column.insertAdjacentHTML("afterbegin", "<p>word again</p>");
    column.scrollTop = 0;
    return Promise.resolve().then(() => {
      vi.advanceTimersByTime(1000);
      expect(find("status")).toEqual({ current: 2, total: 3, counting: false });
      expect(getSelection().anchorNode.parentNode.isConnected).toBe(true);
    });
  });

  it("finds nothing without a text or a column", () => {
    page("<p>text</p>");
    expect(find("search", "")).toEqual({ current: 0, total: 0, counting: false });
    document.body.innerHTML = "<p>text</p>";
    expect(find("search", "text")).toEqual({ current: 0, total: 0, counting: false });
    expect(find("step", "forward")).toEqual({ current: 0, total: 0, counting: false });
  });
});
