// How the page's build names its files: every asset carries an
// eight-hex-digit content hash between name and extension.
export const hashed = "assets/[name]-[hash:8]";

// Mermaid's grammar parser holds every grammar in one module, which would
// otherwise be named after its first grammar (treemap). highlight.js's core
// would be named "core" and its grammars after their languages alone.
export function chunkFileNames(chunk) {
  if (chunk.moduleIds.some((id) => id.endsWith("/mermaid-parser.core.mjs"))) {
    return "assets/mermaid-parser.core-[hash:8].js";
  }
  if (chunk.moduleIds.some((id) => id.includes("/highlight.js/es/languages/"))) {
    return "assets/highlight-[name]-[hash:8].js";
  }
  if (chunk.moduleIds.some((id) => id.includes("/highlight.js/"))) {
    return "assets/highlight-[hash:8].js";
  }
  return `${hashed}.js`;
}

export const outputNames = {
  hashCharacters: "hex",
  entryFileNames: `${hashed}.js`,
  chunkFileNames,
  assetFileNames: `${hashed}[extname]`,
};
