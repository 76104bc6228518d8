// A copy button for the document's code blocks. It is one element of the
// page's, outside the rendered document: it stands over the top right corner
// of the block under the pointer (or reached with Tab), and a click puts the
// block's text on the clipboard. The document's own markup never changes.
import { contentColumn } from "../layout/contentColumn.js";
import { codeBlockAt, codeBlockText } from "./codeBlockText.js";
import { copyText } from "./clipboardText.js";
import { stopBeside, tabStops } from "./tabStops.js";

const LABEL = "复制";
const COPIED_LABEL = "已复制";
const COPIED_MS = 2000;
const INSET = 6;

export function installCodeCopyButton(doc = document) {
  const win = doc.defaultView;
  let button = null;
  let block = null;
  let copiedTimer = 0;

  function showLabel(text) {
    button.textContent = text;
  }

  function place() {
    if (!button || !block) return;
    const column = contentColumn(doc);
    if (!block.isConnected || !column) return hide();
    const area = column.getBoundingClientRect();
    const box = block.getBoundingClientRect();
    const top = Math.max(box.top, area.top) + INSET;
    if (box.bottom <= area.top || top >= Math.min(box.bottom, area.bottom)) {
      button.hidden = true;
      return;
    }
    button.style.top = `${top}px`;
    button.style.right = `${Math.max(0, win.innerWidth - Math.min(box.right, area.right)) + INSET}px`;
    button.hidden = false;
  }

  function showFor(next) {
    if (!button) create();
    if (next !== block) {
      clearTimeout(copiedTimer);
      showLabel(LABEL);
    }
    block = next;
    place();
  }

  function hide() {
    if (!button || doc.activeElement === button) return;
    block = null;
    button.hidden = true;
  }

  async function copyBlock() {
    const copied = block;
    if (!copied?.isConnected) return;
    if (!(await copyText(codeBlockText(copied), doc)) || copied !== block) return;
    showLabel(COPIED_LABEL);
    clearTimeout(copiedTimer);
    copiedTimer = setTimeout(() => showLabel(LABEL), COPIED_MS);
  }

  function create() {
    button = doc.createElement("button");
    button.type = "button";
    button.className = "code-copy-button";
    button.setAttribute("aria-label", "复制代码");
    button.hidden = true;
    showLabel(LABEL);
    // A click copies without taking the keyboard from the document.
    button.addEventListener("mousedown", (event) => event.preventDefault());
    button.addEventListener("click", copyBlock);
    button.addEventListener("blur", (event) => {
      if (!codeBlockAt(event.relatedTarget, contentColumn(doc))) hide();
    });
    doc.body.append(button);
  }

  doc.addEventListener("mouseover", (event) => {
    if (button && event.target === button) return;
    const under = codeBlockAt(event.target, contentColumn(doc));
    if (under) showFor(under);
    else hide();
  });
  doc.addEventListener("mouseout", (event) => {
    if (!event.relatedTarget) hide();
  });
  // The column scrolls by itself; its scroll events do not bubble.
  doc.addEventListener("scroll", place, { capture: true, passive: true });
  win.addEventListener("resize", place);

  doc.addEventListener("keydown", (event) => {
    if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey) return;
    const column = contentColumn(doc);
    if (!column) return;
    const onButton = button !== null && doc.activeElement === button && block?.isConnected;
    const holder = doc.activeElement;
    let position;
    if (onButton) position = block;
    else if (holder === column || holder === doc.body || !holder) position = column;
    else if (column.contains(holder)) position = holder;
    else return;
    const next = stopBeside(tabStops(column), position, column, event.shiftKey);
    if (next === null) {
      // Back from the first block's button: to the column, where Tab began.
      if (onButton && event.shiftKey) {
        event.preventDefault();
        column.focus({ preventScroll: true });
        hide();
      }
      return;
    }
    if (next.tagName === "PRE") {
      event.preventDefault();
      next.scrollIntoView({ block: "nearest" });
      showFor(next);
      button.focus({ preventScroll: true });
    } else if (onButton) {
      event.preventDefault();
      next.focus();
    }
  });
}
