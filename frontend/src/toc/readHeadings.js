// Reads the contents entries' records from a rendered document: every h1–h6
// with a non-empty id, wherever it stands, in document order. The root may be
// a parsed copy or any element or fragment that holds the document.
const HEADINGS = "h1, h2, h3, h4, h5, h6";

// Each heading's text starts with its permalink "#" and a space; only that one
// "#" goes, so a heading that itself begins with "#" keeps its own.
function titleOf(heading) {
  const text = heading.textContent;
  return (text.startsWith("#") ? text.slice(1) : text).trim();
}

function recordsOf(headings) {
  const records = [];
  for (const heading of headings) {
    const anchor = heading.getAttribute("id");
    if (!anchor) continue;
    records.push({ level: Number(heading.tagName[1]), title: titleOf(heading), anchor });
  }
  return records;
}

export function readHeadings(root) {
  return recordsOf(root.querySelectorAll(HEADINGS));
}

// The same for one block of the column: the block itself may be a heading.
export function headingsOf(block) {
  const within = block.querySelectorAll(HEADINGS);
  return recordsOf(block.matches(HEADINGS) ? [block, ...within] : within);
}
