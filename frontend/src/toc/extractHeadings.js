// The contents pass: reads the headings of the rendered HTML into contents
// entries. Until the contents column is built it finds none.
export function extractHeadings(/* renderedHtml */) {
  return [];
}
