// The reading position: the id of the last element of the content column
// whose top lies at most 100 pixels below the column's scroll offset. Tops
// are offset tops (from the offset parent, as if nothing were scrolled), so
// with the column 10 pixels below the page's top a heading counts once it
// is no more than 90 pixels below the column's visible top.
export const READING_LINE = 100;

// Footnote references and notes carry ids for their links only: they are no
// place in the contents, and counting them would leave no entry marked
// while the reader is at a reference or in the notes.
const POSITION_IDS = "[id]:not(.footnote-ref > a, .footnote-item)";

// The rule in its plain form: every element with an id, on every call.
export function markedIdByWalk(column) {
  const line = column.scrollTop + READING_LINE;
  let marked = "";
  for (const element of column.querySelectorAll(POSITION_IDS)) {
    if (element.offsetTop <= line) marked = element.id;
  }
  return marked;
}

// The same rule for a listener that runs on every scroll event. Collecting
// the elements walks the whole document, so the list is kept until the
// column's markup changes; a mutation observer says when, and its pending
// records are taken on each call, so a change made just before a scroll is
// never missed. Elements without an offset top (drawings' SVG elements)
// never count and are left out of the list.
export function createReadingPosition(column) {
  let elements = null;
  const observer = new MutationObserver(() => (elements = null));
  observer.observe(column, {
    subtree: true,
    childList: true,
    attributes: true,
    attributeFilter: ["id"],
  });

  function collect() {
    return [...column.querySelectorAll(POSITION_IDS)].filter((element) => "offsetTop" in element);
  }

  function markedId() {
    if (observer.takeRecords().length > 0) elements = null;
    elements ??= collect();
    const line = column.scrollTop + READING_LINE;
    // The last element in document order that qualifies: walking back from
    // the end stops at the first one found.
    for (let i = elements.length - 1; i >= 0; i--) {
      if (elements[i].offsetTop <= line) return elements[i].id;
    }
    return "";
  }

  return { markedId, disconnect: () => observer.disconnect() };
}
