// The script of the diagrams' drawing frame (see drawingFrame.js). The page
// imports it only to learn its address; evaluated inside the frame, it loads
// Mermaid there, so that Mermaid's document, body and style sheets are the
// frame's.
import { runsInDrawingFrame } from "./drawingFrameMark.js";

export const entryUrl = import.meta.url;

if (runsInDrawingFrame()) {
  window.diagramDrawing = import("mermaid").then(({ default: mermaid }) => mermaid);
}
