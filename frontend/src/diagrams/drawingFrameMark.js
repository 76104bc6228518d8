// The attribute that marks the diagrams' drawing frame.
export const DRAWING_FRAME_ATTRIBUTE = "data-diagram-drawing";
