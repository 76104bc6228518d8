// highlight.js and KaTeX are most of the page's script. Both come as chunks
// of their own, fetched and run by the first render of a text once its
// first screen has been drawn (at once when its first block needs them),
// instead of before the page's first line runs; of highlight.js only its
// core, with each grammar loaded once a document names it. No block is
// rendered before what it needs is in, so every render colours code and
// sets formulas exactly as with everything loaded up front.
//
// The YAML parser for front matter waits in the same way, for the texts
// that start with it.
import { createGrammarRegistry, grammarsFor } from "./codeGrammars.js";
import { loadYaml, mayStartWithFrontMatter, yamlParser } from "./yamlLibrary.js";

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

const needsYaml = (source) => mayStartWithFrontMatter(source) && !yamlParser();

// What rendering `source` still waits for: "libraries" while highlight.js
// and KaTeX are on their way, "grammars" while only grammars that the text
// names (or the YAML parser) are, or null when it can be rendered.
export function missingFor(source) {
  if (!libraries) return "libraries";
  return grammars.has(grammarsFor(source)) && !needsYaml(source) ? null : "grammars";
}

export async function loadLibrariesFor(source) {
  const yaml = needsYaml(source) ? loadYaml() : null;
  await startLoadingCodeAndMath();
  await Promise.all([grammars.load(grammarsFor(source)), yaml]);
  return libraries;
}

// Every grammar, for renders of texts not known in advance (tests, benches).
export async function loadAllLibraries() {
  await Promise.all([startLoadingCodeAndMath().then(() => grammars.loadAll()), loadYaml()]);
  return libraries;
}
