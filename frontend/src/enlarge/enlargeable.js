// What a click in the document may enlarge: an image that is not part of a
// link (a linked image follows its link) or a drawn diagram. Null for
// anything else.
export function enlargeableAt(target, column) {
  if (!column || !target?.closest || !column.contains(target)) return null;
  if (target.closest("a[href]")) return null;
  const image = target.closest("img");
  if (image) return image.naturalWidth > 0 ? { kind: "image", element: image } : null;
  // A drawing takes its source's place as a box of the same class around an SVG.
  const drawing = target.closest("div.language-mermaid");
  const svg = drawing?.querySelector(":scope > svg");
  return svg ? { kind: "diagram", element: svg } : null;
}
