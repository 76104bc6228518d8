// Whether the shown document brings style sheets of its own. The page's reset
// sizes every pseudo-element only while it does (see
// plugins/scopeResetPseudoElements.js): such a sheet may give any element a
// ::before or ::after, while otherwise only the stylesheet's own rules make
// them. A drawn diagram's sheet does not count; Mermaid's rules make none.
export const DOCUMENT_STYLES_ATTRIBUTE = "data-document-styles";

// Notes the sheets in cleaned nodes about to go into the column; true when
// there are some.
export function noteDocumentStyles(fragment) {
  if (!fragment.querySelector("style")) return false;
  document.documentElement.setAttribute(DOCUMENT_STYLES_ATTRIBUTE, "");
  return true;
}

// The column was emptied, or cut back to where it held none.
export function forgetDocumentStyles() {
  document.documentElement.removeAttribute(DOCUMENT_STYLES_ATTRIBUTE);
}
