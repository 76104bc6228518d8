// The TeX of every formula of the last document rendered, in document order.
// Formulas are typeset as KaTeX's HTML alone, which does not carry its
// source; copying a formula needs it back (see copy/formulaCopy.js).
export const FORMULA_TOKENS = new Set([
  "math_inline",
  "math_inline_double",
  "math_block",
  "math_block_eqno",
]);

// The copy handler reads it without a handle on the render: the page shows
// one document at a time.
let lastDocumentSources = [];

// Adds a core rule that collects the formulas' TeX as the parser found it,
// the same text the math plug-in hands to KaTeX.
export function useFormulaSources(md) {
  md.core.ruler.push("formula_sources", (state) => {
    // Inline renders (a heading's text, say) are not the document.
    if (state.inlineMode) return;
    // A document parsed a stretch at a time runs this rule once per stretch,
    // all with the one environment of its render.
    const sources = (state.env.formulaSources ??= []);
    for (const token of state.tokens) {
      if (FORMULA_TOKENS.has(token.type)) sources.push(token.content);
      for (const child of token.children ?? []) {
        if (FORMULA_TOKENS.has(child.type)) sources.push(child.content);
      }
    }
    lastDocumentSources = sources;
  });
}

// One entry per <eq>/<eqn> element of the rendered document, in order.
export function lastDocumentFormulaSources() {
  return lastDocumentSources;
}
