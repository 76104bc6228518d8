// KaTeX options shared by every formula of every render. The object is kept
// for the page's life, so a macro defined with \gdef stays defined later on.
export function createMathOptions() {
  return {
    macros: { "\\R": "\\mathbb{R}" },
    throwOnError: false,
    // texmath sets the display mode per formula; this value is only the start.
    displayMode: false,
    output: "html",
    strict: false,
  };
}
