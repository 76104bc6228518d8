// Whether the shown document brings style sheets of its own. The page's reset
// sizes every pseudo-element only while it does (see
// plugins/scopeResetPseudoElements.js): such a sheet may give any element a
// ::before or ::after, while otherwise only the stylesheet's own rules make
// them. A drawn diagram's sheet does not count; Mermaid's rules make none.
export const DOCUMENT_STYLES_ATTRIBUTE = "data-document-styles";

// The flag of one content column, kept on the root element, where the
// reset's rules select on it.
export function createDocumentStyles(root = document.documentElement) {
  let held = false;
  function set(value) {
    held = value;
    root.toggleAttribute(DOCUMENT_STYLES_ATTRIBUTE, value);
  }
  return {
    get held() {
      return held;
    },
    // Notes the sheets in cleaned nodes about to go into the column; true
    // when there are some.
    note(fragment) {
      if (!fragment.querySelector("style")) return false;
      set(true);
      return true;
    },
    // The column was emptied, or cut back to where it held `value`.
    set,
  };
}
