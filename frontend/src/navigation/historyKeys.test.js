import { expect, test } from "vitest";
import { historyStepForKey } from "./historyKeys.js";

function keyOn(html, init) {
  document.body.innerHTML = html;
  const target = document.body.querySelector("#t");
  let step;
  target.addEventListener("keydown", (event) => (step = historyStepForKey(event)));
  target.dispatchEvent(new KeyboardEvent("keydown", { bubbles: true, ...init }));
  return step;
}

test.each([
  ["Alt+Left", '<p id="t">x</p>', { altKey: true, key: "ArrowLeft" }, -1],
  ["Alt+Right", '<p id="t">x</p>', { altKey: true, key: "ArrowRight" }, 1],
  ["Left alone", '<p id="t">x</p>', { key: "ArrowLeft" }, 0],
  ["Ctrl+Alt+Left", '<p id="t">x</p>', { altKey: true, ctrlKey: true, key: "ArrowLeft" }, 0],
  ["Alt+Shift+Left", '<p id="t">x</p>', { altKey: true, shiftKey: true, key: "ArrowLeft" }, 0],
  ["Alt+Up", '<p id="t">x</p>', { altKey: true, key: "ArrowUp" }, 0],
  ["in a text field", '<input id="t">', { altKey: true, key: "ArrowLeft" }, 0],
  ["in a text area", '<textarea id="t"></textarea>', { altKey: true, key: "ArrowRight" }, 0],
  [
    "in editable text",
    '<div contenteditable><b id="t">x</b></div>',
    { altKey: true, key: "ArrowLeft" },
    0,
  ],
  [
    "in text made read-only",
    '<div contenteditable="false"><b id="t">x</b></div>',
    { altKey: true, key: "ArrowLeft" },
    -1,
  ],
])("%s", (_, html, init, step) => {
  expect(keyOn(html, init)).toBe(step);
});
