// The element that holds the rendered document. Everything that looks for the
// document in the page finds it through this selector.
export const CONTENT_COLUMN_SELECTOR = ".markdown-body";

export function contentColumn(doc = document) {
  return doc.querySelector(CONTENT_COLUMN_SELECTOR);
}
