// The attribute that marks the diagrams' drawing frame. What starts the page
// runs only outside the frame, should the frame's realm ever evaluate the
// page's own script.
export const DRAWING_FRAME_ATTRIBUTE = "data-diagram-drawing";

export function runsInDrawingFrame() {
  return window.frameElement?.hasAttribute(DRAWING_FRAME_ATTRIBUTE) ?? false;
}
