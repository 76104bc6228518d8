// The attribute that marks the diagrams' drawing frame. Mermaid shares
// modules with the page, so the frame's realm also evaluates the page's own
// script; what starts the page runs only outside the frame.
export const DRAWING_FRAME_ATTRIBUTE = "data-diagram-drawing";

export function runsInDrawingFrame() {
  return window.frameElement?.hasAttribute(DRAWING_FRAME_ATTRIBUTE) ?? false;
}
