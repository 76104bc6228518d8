import { afterEach, describe, expect, it } from "vitest";
import { enlargeableAt } from "./enlargeable.js";
import { centred, fittedScale, zoomedAbout, MAX_SCALE } from "./zoomMath.js";
import { openEnlargedView } from "./enlargedView.js";

function column(html) {
  document.body.innerHTML = `<div class="markdown-body">${html}</div>`;
  const body = document.querySelector(".markdown-body");
  // jsdom loads no image: each is given a size, as a loaded one has.
  for (const image of body.querySelectorAll("img:not(.broken)")) {
    Object.defineProperty(image, "naturalWidth", { value: 400 });
    Object.defineProperty(image, "naturalHeight", { value: 200 });
  }
  return body;
}

afterEach(() => (document.body.innerHTML = ""));

describe("what a click may enlarge", () => {
  it.each([
    ["an image", '<p><img id="t" src="a.png"></p>', "image"],
    ["an image in a link follows the link", '<a href="b.md"><img id="t" src="a.png"></a>', null],
    ["an image in a link without an address", '<a name="x"><img id="t" src="a.png"></a>', "image"],
    [
      "an image in a linked paragraph's span",
      '<a href="#x"><span><img id="t" src="a.png"></span></a>',
      null,
    ],
    ["an image that did not load", '<img id="t" class="broken" src="gone.png">', null],
    [
      "a drawn diagram, from any of its parts",
      '<div class="language-mermaid"><svg viewBox="0 0 10 10"><g><text id="t">A</text></g></svg></div>',
      "diagram",
    ],
    [
      "a diagram still as its source",
      '<pre><code class="language-mermaid" id="t">graph TD</code></pre>',
      null,
    ],
    ["a paragraph", '<p id="t">text</p>', null],
  ])("%s", (_, html, kind) => {
    const body = column(html);
    expect(enlargeableAt(document.getElementById("t"), body)?.kind ?? null).toBe(kind);
  });

  it("takes nothing outside the column", () => {
    const body = column("");
    const image = document.createElement("img");
    document.body.append(image);
    expect(enlargeableAt(image, body)).toBeNull();
  });
});

describe("the view's geometry", () => {
  it("fits a picture into the window, wide or tall, and centres it", () => {
    expect(fittedScale(2000, 100, 1000, 800)).toBeCloseTo(0.475);
    expect(fittedScale(100, 1600, 1000, 800)).toBeCloseTo(0.475);
    expect(fittedScale(100, 100, 1000, 800)).toBeCloseTo(7.6);
    expect(centred(200, 100, 1000, 800, 2)).toEqual({ x: 300, y: 300, scale: 2 });
  });

  it("zooms about the pointer, which stays on the same point of the picture", () => {
    const place = { x: 100, y: 50, scale: 1 };
    const zoomed = zoomedAbout(place, 2, 300, 250);
    expect(zoomed).toEqual({ x: -100, y: -150, scale: 2 });
    // The picture's point (200, 200) was under the pointer and still is.
    expect(zoomed.x + 200 * zoomed.scale).toBe(300);
    expect(zoomedAbout({ x: 0, y: 0, scale: MAX_SCALE }, 2, 0, 0).scale).toBe(MAX_SCALE);
  });
});

describe("the enlarged view", () => {
  it("shows the document's image above the page and gives the keyboard back on Escape", () => {
    const body = column('<p><img src="app://x/a.png" alt="A"></p>');
    body.tabIndex = -1;
    const before = body.innerHTML;
    openEnlargedView({ kind: "image", element: body.querySelector("img") });
    const view = document.querySelector("body > .enlarged-view");
    expect(view.getAttribute("role")).toBe("dialog");
    expect(view.querySelector("img").getAttribute("src")).toBe("app://x/a.png");
    expect(document.activeElement).toBe(view);
    expect(body.innerHTML).toBe(before);
    view.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));
    expect(document.querySelector(".enlarged-view")).toBeNull();
    expect(document.activeElement).toBe(body);
  });

  it("zooms with the wheel and the keys, and fits again with 0", () => {
    const body = column('<img src="a.png">');
    openEnlargedView({ kind: "image", element: body.querySelector("img") });
    const view = document.querySelector(".enlarged-view");
    const picture = view.querySelector("img");
    const width = () => parseFloat(picture.style.width);
    const fitted = width();
    view.dispatchEvent(new WheelEvent("wheel", { deltaY: -100, cancelable: true }));
    expect(width()).toBeCloseTo(fitted * 1.2);
    view.dispatchEvent(new KeyboardEvent("keydown", { key: "-" }));
    expect(width()).toBeCloseTo((fitted * 1.2) / 1.25);
    view.dispatchEvent(new KeyboardEvent("keydown", { key: "0" }));
    expect(width()).toBeCloseTo(fitted);
  });

  it("fits again to a new window size, but keeps its scale when the whole view is zoomed", () => {
    const size = (outer, inner) => {
      Object.defineProperty(window, "outerWidth", { value: outer, configurable: true });
      Object.defineProperty(window, "innerWidth", { value: inner, configurable: true });
      window.dispatchEvent(new Event("resize"));
    };
    size(1000, 1000);
    const body = column('<img src="a.png">');
    openEnlargedView({ kind: "image", element: body.querySelector("img") });
    const picture = document.querySelector(".enlarged-view img");
    const width = () => parseFloat(picture.style.width);
    const fitted = width();
    size(500, 500); // the window made smaller: fitted anew
    expect(width()).toBeCloseTo(fitted / 2);
    size(500, 400); // Ctrl+plus on the view: the same page pixels, larger on screen
    expect(width()).toBeCloseTo(fitted / 2);
    size(1000, 1000);
  });
});
