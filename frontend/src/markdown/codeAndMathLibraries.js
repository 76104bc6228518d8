// highlight.js and KaTeX are most of the page's script. Both come as chunks
// of their own, fetched and run by the first render of a text once its
// first screen has been drawn (at once when its first block needs them),
// instead of before the page's first line runs; of highlight.js only its
// core, with each grammar loaded once a document names it. No block is
// rendered before what it needs is in, so every render colours code and
// sets formulas exactly as with everything loaded up front.
import { createGrammarRegistry, grammarsFor } from "./codeGrammars.js";

// Loaded once for the page: every document uses the same ones.
let libraries = null;
let grammars = null;
let loading = null;

// Starts fetching the libraries, once.
function startLoadingCodeAndMath() {
  loading ??= Promise.all([import("highlight.js/lib/core"), import("katex")]).then(
    ([highlight, math]) => {
      libraries = { hljs: highlight.default, katex: math.default };
      grammars = createGrammarRegistry(libraries.hljs);
      return libraries;
    },
  );
  return loading;
}

// The libraries, or null while they are still on their way.
export function codeAndMathLibraries() {
  return libraries;
}

// What rendering `source` still waits for: "libraries" while highlight.js
// and KaTeX are on their way, "grammars" while only grammars that the text
// names are, or null when it can be rendered.
export function missingFor(source) {
  if (!libraries) return "libraries";
  return grammars.has(grammarsFor(source)) ? null : "grammars";
}

export async function loadLibrariesFor(source) {
  await startLoadingCodeAndMath();
  await grammars.load(grammarsFor(source));
  return libraries;
}

// Every grammar, for renders of texts not known in advance (tests, benches).
export async function loadAllLibraries() {
  await startLoadingCodeAndMath();
  await grammars.loadAll();
  return libraries;
}
