// Work that needs the whole document in the column (a scroll to a fragment,
// a place to restore) waits for the column render that shows it: the render
// puts the document in the column a piece at a time.
// The page's one column: App.vue and the font check wait for it without a
// handle on its renders.
let waiting = [];
let rendering = false;

// Runs `work` once the next render has shown the whole document.
export function afterNextRender(work) {
  waiting.push(work);
}

// Runs `work` once the column shows the whole of the current document: after
// the render on its way, or in a microtask when none is.
export function whenRendered(work) {
  if (rendering) waiting.push(work);
  else queueMicrotask(work);
}

// Called by the renderer when a render starts.
export function renderStarted() {
  rendering = true;
}

// Called by the renderer once the whole document is in the column, before
// the page draws it.
export function renderShown() {
  rendering = false;
  const due = waiting;
  waiting = [];
  for (const work of due) work();
}
