// Run by the find bar before each new search. The engine searches from the
// page's selection on: putting it at the start of the document's column
// makes every new search begin with the first match there, which is what
// "1 / total" then says. Without a column the selection goes.
(() => {
  "use strict";
  // The page's own name for its content column; this script cannot import
  // the page, so it keeps its copy, checked against the page's by a test.
  const CONTENT_COLUMN_SELECTOR = ".markdown-body";
  const selection = getSelection();
  const column = document.querySelector(CONTENT_COLUMN_SELECTOR);
  if (column) selection.collapse(column, 0);
  else selection.removeAllRanges();
})();
