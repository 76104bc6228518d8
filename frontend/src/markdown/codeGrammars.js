// highlight.js's grammars, loaded per document: a document's code is
// coloured by the grammars its fences name, and by the ones those hand
// parts of the code to, so only those are fetched and built. The result is
// the same as with every grammar registered.
import { unescapeAll } from "markdown-it/lib/common/utils.mjs";
import { grammarLoaders, grammarNames, grammarsUsedBy } from "virtual:code-grammars";

// A fence's info word follows three or more backticks or tildes on the same
// line. Taken anywhere in a line, it also finds fences in quotes and list
// items; a word that is not a fence's only loads a grammar more.
const FENCE_MARKERS = ["```", "~~~"];
const AFTER_MARKER = /[`~]*[^\S\n]*([^\s`]+)/y;

// The info words after the fence markers of `source`, each once. The
// markers are found by a plain search, which on a long text is many times
// faster than a regular expression that starts at every character.
export function fenceInfoWords(source) {
  const words = new Set();
  for (const marker of FENCE_MARKERS) {
    for (let at = source.indexOf(marker); at >= 0; at = source.indexOf(marker, at + 1)) {
      AFTER_MARKER.lastIndex = at + marker.length;
      const match = AFTER_MARKER.exec(source);
      if (match) words.add(match[1]);
    }
  }
  return words;
}

// The last text scanned: the page asks about the text it renders in turn.
let scanned = null;

// The grammars that rendering `source` may use.
export function grammarsFor(source) {
  if (scanned?.source === source) return scanned.grammars;
  const grammars = new Set();
  for (const word of fenceInfoWords(source)) {
    // As the renderer reads the word: unescaped, up to white space, the
    // part before a colon, in any case.
    const languageName = unescapeAll(word).trim().split(/\s/)[0].split(":")[0];
    const grammar = grammarNames[languageName.toLowerCase()];
    if (grammar) for (const used of grammarsUsedBy[grammar] ?? [grammar]) grammars.add(used);
  }
  scanned = { source, grammars };
  return grammars;
}

// Registers grammars with `hljs` on demand. A grammar that fails to load is
// reported and given up on, so its code stays uncoloured, as for a language
// the library does not know, rather than holding back the render.
export function createGrammarRegistry(hljs, loaders = grammarLoaders) {
  const settled = new Set();
  const loading = new Map();

  function load(name) {
    if (!loading.has(name)) {
      loading.set(
        name,
        loaders[name]()
          .then(
            (grammar) => hljs.registerLanguage(name, grammar.default),
            (reason) => console.error(`code colouring for ${name} could not load:`, reason),
          )
          .finally(() => settled.add(name)),
      );
    }
    return loading.get(name);
  }

  return {
    has: (names) => [...names].every((name) => settled.has(name)),
    load: (names) => Promise.all([...names].map(load)),
    loadAll: () => Promise.all(Object.keys(loaders).map(load)),
  };
}
