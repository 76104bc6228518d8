// Mermaid draws every diagram in a temporary box with a style sheet of its
// own, appended to the body and removed again. In the page, each such sheet
// makes the engine restyle and lay out the whole document: a second or more
// per diagram on a long one. Mermaid therefore draws in an invisible frame of
// the page's own origin, with the page's style sheets and the window's size,
// so that it measures text exactly as it would in the page, and only the
// finished drawing comes back.

import { drawingFrameScriptUrl } from "virtual:drawing-frame-script";
import { DRAWING_FRAME_ATTRIBUTE } from "./drawingFrameMark.js";

// A blank document in standards mode, as the page's own is.
const BLANK = "<!DOCTYPE html><html><head></head><body></body></html>";

function loaded(element, what) {
  return new Promise((resolve, reject) => {
    element.addEventListener("load", resolve, { once: true });
    element.addEventListener("error", () => reject(new Error(`${what} did not load`)), {
      once: true,
    });
  });
}

function hiddenFrame() {
  const frame = document.createElement("iframe");
  frame.setAttribute(DRAWING_FRAME_ATTRIBUTE, "");
  frame.setAttribute("aria-hidden", "true");
  frame.tabIndex = -1;
  frame.srcdoc = BLANK;
  // Laid out at the window's size, as the body is, but never seen or hit;
  // and just left of the window: the engine repaints whatever lies under a
  // frame that changes, hidden or not, and that repaint walks every block of
  // a long document, for each diagram drawn.
  Object.assign(frame.style, {
    position: "fixed",
    top: "0",
    left: "-100vw",
    width: "100%",
    height: "100%",
    border: "0",
    visibility: "hidden",
    pointerEvents: "none",
    zIndex: "-1",
  });
  return frame;
}

// Opens the frame and loads Mermaid in it, configured with `configuration`.
// Resolves to the drawing surface: `render(id, text)`, which is Mermaid's own,
// except that a failed drawing's error picture does not stay in the frame.
export async function openDrawingFrame(configuration) {
  const frame = hiddenFrame();
  const frameLoaded = loaded(frame, "the drawing frame");
  document.body.append(frame);
  try {
    await frameLoaded;
    return await drawingSurface(frame, drawingFrameScriptUrl, configuration);
  } catch (error) {
    // The next diagram tries again, with a new frame.
    frame.remove();
    throw error;
  }
}

async function drawingSurface(frame, scriptUrl, configuration) {
  const frameDocument = frame.contentDocument;
  const frameWindow = frame.contentWindow;
  frameDocument.documentElement.lang = document.documentElement.lang;
  // While the page draws diagrams, its body shows no scroll bar; nor does the frame's.
  frameDocument.body.style.overflow = "hidden";
  const ready = [];
  for (const sheet of document.head.querySelectorAll('link[rel="stylesheet"], style')) {
    const copy = frameDocument.importNode(sheet, true);
    if (copy.localName === "link") ready.push(loaded(copy, copy.href));
    frameDocument.head.append(copy);
  }
  const script = frameDocument.createElement("script");
  script.type = "module";
  script.src = scriptUrl;
  ready.push(loaded(script, scriptUrl));
  frameDocument.head.append(script);
  await Promise.all(ready);

  const mermaid = await frameWindow.diagramDrawing;
  mermaid.initialize(frameWindow.JSON.parse(JSON.stringify(configuration)));
  return {
    async render(id, text) {
      try {
        return await mermaid.render(id, text);
      } catch (error) {
        // Mermaid leaves its error picture in its temporary box ("d" + id).
        frameDocument.getElementById("d" + id)?.remove();
        throw error;
      }
    },
  };
}
