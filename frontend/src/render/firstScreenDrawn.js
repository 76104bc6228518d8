// Work that holds the page's thread for long (drawing diagrams) waits until
// the reader has the first screen: the images on the content column's
// screen have loaded, failed or taken longer than `imageWaitMs`, and a frame
// has been drawn since. A hidden window draws no frames; after `frameWaitMs`
// the work goes on without one.
const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function settled(image) {
  return new Promise((resolve) => {
    image.addEventListener("load", resolve, { once: true });
    image.addEventListener("error", resolve, { once: true });
  });
}

// Images still loading on the column's screen, top to bottom.
function loadingImagesOnScreen(column) {
  const bottom = column.getBoundingClientRect().bottom;
  const loading = [];
  for (const image of column.querySelectorAll("img")) {
    if (image.getBoundingClientRect().top >= bottom) break;
    if (!image.complete) loading.push(image);
  }
  return loading;
}

// Resolves in the task after the page's next frame has been drawn.
export function nextFrameDrawn() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

// The next frame drawn, or `frameWaitMs` in a window that draws none.
function frameDrawnOrWaited(frameWaitMs) {
  return Promise.race([nextFrameDrawn(), delay(frameWaitMs)]);
}

export async function firstScreenDrawn(column, { imageWaitMs = 200, frameWaitMs = 100 } = {}) {
  const loading = column ? loadingImagesOnScreen(column) : [];
  if (loading.length) await Promise.race([Promise.all(loading.map(settled)), delay(imageWaitMs)]);
  await frameDrawnOrWaited(frameWaitMs);
}

// Schedules a render's later tasks, each after a frame has been drawn (or
// after `frameWaitMs`, for a hidden window), so that every frame shows what
// the task before it put in and no two tasks run without a frame between
// them (a timer may otherwise run before the page's next frame). The first
// also waits for the first screen's images (those loading on `column`'s
// screen, for at most `imageWaitMs`): the frame shows the first screen as
// soon as its own layout allows, and an image that arrives meanwhile is
// drawn in the frame after it rather than after the next piece. With a
// `reader` (`readerActivity()`), each task also waits while the reader
// scrolls or types.
export function scheduleBetweenFrames({
  column = null,
  imageWaitMs = 100,
  frameWaitMs = 100,
  reader = null,
} = {}) {
  let first = true;
  const whenQuiet = () => reader?.whenQuiet();
  return (step) => {
    const drawn = first
      ? firstScreenDrawn(column, { imageWaitMs, frameWaitMs })
      : frameDrawnOrWaited(frameWaitMs);
    first = false;
    drawn.then(whenQuiet).then(step);
  };
}
