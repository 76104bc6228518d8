// The zoom level, shown for a moment in the middle of the window when it
// changes ("125 %"), outside the document. The page is zoomed too, so the
// indicator is drawn at the inverse scale and keeps its size.
export const SHOWN_MS = 1000;

export function zoomLabel(level) {
  return `${Math.round(level * 100)} %`;
}

export function createZoomIndicator(doc = document) {
  let element = null;
  let hideTimer = 0;
  const win = doc.defaultView;
  return {
    show(level) {
      if (!element) {
        element = doc.createElement("div");
        element.className = "zoom-indicator";
        element.setAttribute("role", "status");
        doc.body.append(element);
      }
      element.textContent = zoomLabel(level);
      element.style.setProperty("--zoom", String(level));
      element.hidden = false;
      win.clearTimeout(hideTimer);
      hideTimer = win.setTimeout(() => (element.hidden = true), SHOWN_MS);
    },
  };
}
