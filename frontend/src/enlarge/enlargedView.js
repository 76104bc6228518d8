// The enlarged view: an image or a diagram alone above the page, fitted to
// the window, zoomed with the wheel, the keys plus and minus (0 fits again)
// and a double click, moved by dragging. Ctrl+plus and Ctrl+minus are the
// window's: they zoom the whole view, and the picture keeps its scale in it,
// so it grows and shrinks with them. Escape or a click beside it closes
// it and gives the keyboard back to the document. The picture is drawn at
// its zoomed size, not scaled as a bitmap: a diagram stays vector and sharp
// at any zoom, and an image is the document's own, from the engine's cache,
// not decoded again.
import { giveKeyboardToDocument } from "../focus/documentKeyboard.js";
import { centred, fittedScale, zoomedAbout } from "./zoomMath.js";

const WHEEL_STEP = 1.2;
const KEY_STEP = 1.25;
const DOUBLE_CLICK_STEP = 2;
// A press that moves further than this is a drag, not a click.
const CLICK_SLOP = 4;

function pictureOf({ kind, element }, doc) {
  if (kind === "image") {
    const image = doc.createElement("img");
    image.src = element.currentSrc || element.src;
    image.alt = element.alt;
    return { picture: image, width: element.naturalWidth, height: element.naturalHeight };
  }
  const box = element.viewBox?.baseVal;
  const shown = element.getBoundingClientRect();
  const width = box?.width || shown.width;
  const height = box?.height || shown.height;
  const svg = element.cloneNode(true);
  svg.removeAttribute("style");
  svg.setAttribute("preserveAspectRatio", "xMidYMid meet");
  return { picture: svg, width, height };
}

let open = null;

export function openEnlargedView(found, doc = document) {
  open?.close();
  const win = doc.defaultView;
  const { picture, width, height } = pictureOf(found, doc);

  const view = doc.createElement("div");
  view.className = "enlarged-view";
  view.tabIndex = -1;
  view.setAttribute("role", "dialog");
  view.setAttribute("aria-modal", "true");
  view.setAttribute("aria-label", "放大查看");
  picture.classList.add("enlarged-picture");
  picture.draggable = false;
  view.append(picture);

  let place = centred(width, height, win.innerWidth, win.innerHeight, 1);
  // Until the reader zooms or moves it, the picture follows the window's size.
  let fitted = true;
  let area = { width: win.innerWidth, height: win.innerHeight };
  // Screen pixels per page pixel, up to the window's frame: the view's zoom.
  const viewZoom = () => win.outerWidth / win.innerWidth;
  let zoomAtResize = viewZoom();
  function show() {
    picture.style.left = `${place.x}px`;
    picture.style.top = `${place.y}px`;
    picture.style.width = `${width * place.scale}px`;
    picture.style.height = `${height * place.scale}px`;
  }
  function fit() {
    const scale = fittedScale(width, height, win.innerWidth, win.innerHeight);
    place = centred(width, height, win.innerWidth, win.innerHeight, scale);
    fitted = true;
    show();
  }
  function zoom(factor, px = win.innerWidth / 2, py = win.innerHeight / 2) {
    place = zoomedAbout(place, factor, px, py);
    fitted = false;
    show();
  }
  // A new window size fits a fitted picture again; a new zoom of the view
  // keeps the picture's scale and the point at the window's middle.
  function resized() {
    const zoomNow = viewZoom();
    const viewZoomed = Math.abs(zoomNow / zoomAtResize - 1) > 0.01;
    zoomAtResize = zoomNow;
    if (fitted && !viewZoomed) {
      fit();
    } else {
      place = {
        ...place,
        x: place.x + (win.innerWidth - area.width) / 2,
        y: place.y + (win.innerHeight - area.height) / 2,
      };
      fitted = false;
      show();
    }
    area = { width: win.innerWidth, height: win.innerHeight };
  }

  let press = null;
  let dragged = false;
  view.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    press = { x: event.clientX, y: event.clientY, from: place };
    dragged = false;
    view.setPointerCapture?.(event.pointerId);
    event.preventDefault();
  });
  view.addEventListener("pointermove", (event) => {
    if (!press) return;
    const dx = event.clientX - press.x;
    const dy = event.clientY - press.y;
    if (!dragged && Math.hypot(dx, dy) <= CLICK_SLOP) return;
    dragged = true;
    place = { ...press.from, x: press.from.x + dx, y: press.from.y + dy };
    fitted = false;
    show();
  });
  view.addEventListener("pointerup", () => (press = null));
  view.addEventListener("click", (event) => {
    if (dragged) return;
    if (event.target !== picture) close();
  });
  view.addEventListener("dblclick", (event) => {
    if (event.target === picture) zoom(DOUBLE_CLICK_STEP, event.clientX, event.clientY);
  });
  view.addEventListener(
    "wheel",
    (event) => {
      event.preventDefault();
      if (event.deltaY === 0) return;
      zoom(event.deltaY < 0 ? WHEEL_STEP : 1 / WHEEL_STEP, event.clientX, event.clientY);
    },
    { passive: false },
  );
  view.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key === "Escape") close();
    else if (event.key === "+" || event.key === "=") zoom(KEY_STEP);
    else if (event.key === "-") zoom(1 / KEY_STEP);
    else if (event.key === "0") fit();
    else return;
    event.preventDefault();
    event.stopPropagation();
  });
  win.addEventListener("resize", resized);

  function close() {
    win.removeEventListener("resize", resized);
    view.remove();
    if (open === handle) open = null;
    giveKeyboardToDocument(doc);
  }
  const handle = { close };
  open = handle;

  doc.body.append(view);
  fit();
  view.focus({ preventScroll: true });
  return handle;
}
