// Whether the reader is scrolling or typing right now. Every later task of a
// long render lays out the whole column again, and in a document of many
// megabytes that holds the page's thread for longer than a scroll can wait;
// so those tasks wait while the reader is at it, and the page draws only the
// reader's scrolling, which costs it a frame of a few milliseconds.
//
// Only the reader's own input counts: the page's own scrolling (the reading
// place kept across a save, a contents entry's smooth scroll) does not. A
// drag of the scroll bar is the reader's too: its scroll events count while a
// button is held.
const INPUT_EVENTS = ["wheel", "keydown", "pointerdown", "touchstart", "touchmove"];
// Seen before the page's own handlers, and never delaying the scroll.
const LISTENING = { capture: true, passive: true };

export function createReaderActivity(
  target = window,
  { quietMs = 300, now = () => performance.now() } = {},
) {
  let lastInput = -Infinity;
  let buttonHeld = false;
  const noteInput = () => (lastInput = now());
  for (const name of INPUT_EVENTS) target.addEventListener(name, noteInput, LISTENING);
  target.addEventListener("pointerdown", () => (buttonHeld = true), LISTENING);
  for (const name of ["pointerup", "pointercancel", "blur"]) {
    target.addEventListener(name, () => (buttonHeld = false), LISTENING);
  }
  // A button released outside the window sends no pointerup here.
  target.addEventListener(
    "pointermove",
    (event) => {
      if (event.buttons === 0) buttonHeld = false;
      else noteInput();
    },
    LISTENING,
  );
  // Scroll events do not bubble; the capture phase on the window sees those of every element.
  target.addEventListener(
    "scroll",
    () => {
      if (buttonHeld) noteInput();
    },
    LISTENING,
  );

  const quietFor = () => now() - lastInput;
  return {
    // Whether the reader has given input since `time` (on the same clock).
    inputSince(time) {
      return lastInput > time;
    },
    // Resolves once the reader has given no input for `quietMs`: at once when
    // there has been none.
    whenQuiet() {
      return new Promise((resolve) => {
        const check = () => {
          const left = quietMs - quietFor();
          if (left <= 0) resolve();
          else setTimeout(check, left);
        };
        check();
      });
    },
  };
}

// The reader's input reaches the window, whatever the document shows.
let shared = null;

// The page's one watch, made on first use.
export function readerActivity() {
  shared ??= createReaderActivity();
  return shared;
}
