// The enlarged view's geometry: the scale that fits a picture into the
// window, and zooming about a point that stays where it is.
export const MIN_SCALE = 0.1;
export const MAX_SCALE = 20;
const MARGIN = 0.95;

export function fittedScale(width, height, areaWidth, areaHeight) {
  if (!(width > 0 && height > 0)) return 1;
  return Math.min((areaWidth * MARGIN) / width, (areaHeight * MARGIN) / height);
}

// The picture's place ({ x, y, scale }: its top left corner in the window)
// centred in the area at `scale`.
export function centred(width, height, areaWidth, areaHeight, scale) {
  return { x: (areaWidth - width * scale) / 2, y: (areaHeight - height * scale) / 2, scale };
}

// Zooms by `factor` keeping the picture's point under (px, py) at (px, py).
export function zoomedAbout(place, factor, px, py) {
  const scale = Math.min(MAX_SCALE, Math.max(MIN_SCALE, place.scale * factor));
  const ratio = scale / place.scale;
  return { x: px - (px - place.x) * ratio, y: py - (py - place.y) * ratio, scale };
}
