// The script of the diagrams' drawing frame (see drawingFrame.js), built apart
// from the page script (plugins/drawingFrameScript.js). It loads Mermaid in
// the frame, so that Mermaid's document, body and style sheets are the frame's.
window.diagramDrawing = import("mermaid").then(({ default: mermaid }) => mermaid);
