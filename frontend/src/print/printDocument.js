// Printing the document. The shell prints the view on Ctrl+P, but first asks
// the page with the DOM event "morvel:print", whose detail lets the print go
// on. The column shows a long document a piece at a time and the diagram
// pass draws diagrams one after another; a print made before both end would
// hold part of the document, and diagrams still as their sources. So the
// page holds the print until the whole document is in and the diagram pass
// has ended. The print style (styles/print.css) does the rest: the document
// alone, light, unclipped.
import { whenRendered } from "../navigation/afterRender.js";

// Long enough for hundreds of diagrams; a pass that never ends prints anyway.
const LONGEST_DIAGRAM_WAIT_MS = 120000;

// The diagram pass hides the body's scroll bar while it draws and gives it
// back when it ends; it starts in the task after the render has shown the
// whole document.
export function diagramPassEnded(doc = document, longest = LONGEST_DIAGRAM_WAIT_MS) {
  const win = doc.defaultView;
  return new Promise((resolve) => {
    win.setTimeout(() => {
      const drawing = () => doc.body.style.overflow === "hidden";
      if (!drawing()) return resolve();
      const watch = new win.MutationObserver(() => {
        if (drawing()) return;
        finish();
      });
      const limit = win.setTimeout(finish, longest);
      function finish() {
        watch.disconnect();
        win.clearTimeout(limit);
        resolve();
      }
      watch.observe(doc.body, { attributes: true, attributeFilter: ["style"] });
    }, 0);
  });
}

export function documentReady(doc = document) {
  return new Promise((resolve) => whenRendered(resolve)).then(() => diagramPassEnded(doc));
}

export function holdPrintsUntilReady(win = window) {
  win.addEventListener("morvel:print", (event) => {
    if (typeof event.detail !== "function") return;
    const goOn = event.detail;
    event.preventDefault();
    documentReady(win.document).then(goOn, goOn);
  });
}
