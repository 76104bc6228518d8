// Every drawing brings a style sheet: rules scoped to the drawing's id, and
// two animation rules (@keyframes) that Mermaid writes into every drawing.
// This engine restyles the whole document for any new sheet with animation
// rules, a third of a second or more on a long one, but only what the rules
// match for a sheet of plain rules added after every other sheet (and
// rebuilds every style for a sheet that comes before one already in). So once
// a drawing is in the page, its own sheet is switched off (its element stays
// as Mermaid drew it) and a copy of its rules goes to the end of the body,
// without the animations that the page's stylesheet holds once
// (styles/drawings.css). Animations of a diagram's own stay in its copy.
//
// The copies live together in one hidden box last in the body. The engine
// keeps the page's style elements in document order and finds a new one's
// place by comparing it with those after it, from the last; comparing two
// children of one parent walks that parent's children. As siblings in the
// body, every drawing put in would walk all the copies once per copy: tens
// of milliseconds per drawing after a few hundred.

// A copy of a drawing's rules.
export const DRAWING_SHEET_COPY_ATTRIBUTE = "data-drawing-sheet-copy";
// The box that holds the copies.
export const DRAWING_SHEET_COPIES_ATTRIBUTE = "data-drawing-sheet-copies";

// The page's one box and its stylesheet's rules, whatever the document.
let copies = null;
let pageAnimations = null;

// The animation rules of the page's own stylesheets, as this engine writes them.
// Kept once found; none found means the stylesheet has not loaded yet. The
// sheets are read from their elements: `document.styleSheets` would make the
// engine take in the drawing's sheet at once, before it is switched off.
function animationsOfThePage() {
  if (pageAnimations) return pageAnimations;
  const found = new Set();
  for (const element of document.head.querySelectorAll('link[rel="stylesheet"], style')) {
    for (const rule of element.sheet?.cssRules ?? []) {
      if (rule.type === CSSRule.KEYFRAMES_RULE) found.add(rule.cssText);
    }
  }
  if (found.size > 0) pageAnimations = found;
  return found;
}

// The text of `sheet`'s rules without the animations the page holds.
function rulesWithoutPageAnimations(sheet) {
  const animations = animationsOfThePage();
  const rules = [];
  for (const rule of sheet.cssRules) {
    if (rule.type !== CSSRule.KEYFRAMES_RULE || !animations.has(rule.cssText))
      rules.push(rule.cssText);
  }
  return rules.join("\n");
}

// Kept by reference: a query for it would search the whole document.
function copiesBox() {
  if (!copies?.isConnected) {
    copies = document.createElement("div");
    copies.setAttribute(DRAWING_SHEET_COPIES_ATTRIBUTE, "");
    copies.hidden = true;
  }
  // Last in the body, so that its sheets come after every other.
  if (copies !== document.body.lastElementChild) document.body.append(copies);
  return copies;
}

// For a drawing just put into the page, in the same task, before the engine
// has taken in its sheets.
export function moveDrawingSheetsToEnd(drawing) {
  for (const element of drawing.querySelectorAll("style")) {
    const sheet = element.sheet;
    if (!sheet || sheet.disabled) continue;
    const copy = document.createElement("style");
    copy.setAttribute(DRAWING_SHEET_COPY_ATTRIBUTE, "");
    copy.textContent = rulesWithoutPageAnimations(sheet);
    sheet.disabled = true;
    copiesBox().append(copy);
  }
}

// The column was emptied: its drawings are gone, and so go their copies, so
// that the sheets of the next document's pieces are again the last ones.
export function dropDrawingSheetCopies() {
  copies?.remove();
  copies = null;
}
