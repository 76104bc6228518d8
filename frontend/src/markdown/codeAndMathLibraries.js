// highlight.js, with all its languages, and KaTeX are most of the page's
// script, and highlight.js builds every language's grammar as it loads. Both
// come as chunks of their own, fetched and run while the page mounts and asks
// the host for the document, instead of before the page's first line runs.
// Nothing renders before they are in, so every render colours code and sets
// formulas exactly as with the libraries loaded up front.
let libraries = null;

const loading = Promise.all([import("highlight.js"), import("katex")]).then(([highlight, math]) => {
  libraries = { hljs: highlight.default, katex: math.default };
  return libraries;
});

// The libraries, or null while they are still on their way.
export function codeAndMathLibraries() {
  return libraries;
}

export function loadCodeAndMathLibraries() {
  return loading;
}
