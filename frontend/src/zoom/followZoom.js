// The shell says before each change of the page's zoom what the new level
// is (an event on the window); the page then holds the reading place, keeps
// it once laid out at the new level, and shows the level.
import { createZoomIndicator } from "./zoomIndicator.js";
import { createZoomPlace } from "./zoomPlace.js";

export const ZOOM_EVENT = "morvel:zoom";

export function followZoom(win = window) {
  const place = createZoomPlace({ win });
  const indicator = createZoomIndicator(win.document);
  win.addEventListener(ZOOM_EVENT, (event) => {
    place.hold();
    const level = Number(event.detail?.level);
    if (level > 0) indicator.show(level);
  });
  win.addEventListener("resize", () => place.keep());
}
