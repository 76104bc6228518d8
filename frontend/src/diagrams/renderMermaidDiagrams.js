// The diagram pass: finds the diagram sources that the renderer marked and
// draws them one after another, in document order. Documents without
// diagrams never load Mermaid.
import { drawDiagram } from "./drawDiagram.js";
import { createDrawingPlacement } from "./drawingPlacement.js";
import { firstScreenDrawn } from "../render/firstScreenDrawn.js";
import { readerActivity } from "../render/readerActivity.js";
import { contentColumn } from "../layout/contentColumn.js";

// A render can start a new pass while an earlier one is still drawing (a
// save during a slow diagram). The earlier pass's blocks are then gone from
// the page, so it stops at its next diagram and leaves the body's style to
// the pass that set it last. Kept for the page: the body is the page's.
let passesStarted = 0;
let overflowSetBy = 0;

// Mermaid draws a diagram in one go, without handing the thread back; only
// a task boundary between diagrams lets the page scroll, paint the diagrams
// drawn so far and take a newer render. A message, unlike a timer, is not
// throttled when passes follow each other.
function giveWayToThePage() {
  return new Promise((resolve) => {
    const { port1, port2 } = new MessageChannel();
    port1.onmessage = () => {
      port1.close();
      resolve();
    };
    port2.postMessage(null);
  });
}

export async function renderMermaidDiagrams() {
  const pass = ++passesStarted;
  const sources = document.querySelectorAll("code.language-mermaid");
  console.log("查找 mermaid 元素:", sources.length);
  if (sources.length === 0) return;

  // While diagrams are drawn, the body shows no scroll bar.
  document.body.style.overflow = "hidden";
  overflowSetBy = pass;
  // The text and images of the first screen are drawn before the diagrams.
  const column = contentColumn();
  await firstScreenDrawn(column);
  const placement = createDrawingPlacement({ column });
  for (const source of sources) {
    await giveWayToThePage();
    // A diagram holds the thread for tens of milliseconds: none while the reader scrolls.
    await readerActivity().whenQuiet();
    if (pass !== passesStarted) break;
    await drawDiagram(source, placement.place);
  }
  placement.flush();
  // A newer pass that found no diagrams never touches the style, so the
  // pass that set it restores it, even when it stopped early.
  if (overflowSetBy === pass) {
    document.body.style.overflow = "";
    overflowSetBy = 0;
  }
}
