// Mermaid is large, so it is loaded only when a document holds a diagram;
// its drawing code per diagram kind comes in further on-demand modules. It
// draws in a frame of its own (drawingFrame.js). The configuration is
// recorded at mount and applied once, on first load, before the first
// diagram is drawn; nothing configures the library again.
import { openDrawingFrame } from "./drawingFrame.js";

// One library for the page, whatever the document.
let configuration = null;
let loading = null;

export function configureMermaid(settings) {
  configuration = settings;
}

// Resolves to an object whose `render(id, text)` is Mermaid's.
export function loadMermaid() {
  loading ??= openDrawingFrame(configuration ?? {}).catch((reason) => {
    // A failed load is tried again by the next diagram, not remembered.
    loading = null;
    throw reason;
  });
  return loading;
}
