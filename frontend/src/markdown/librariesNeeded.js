// The blocks that need highlight.js or KaTeX to be rendered: a fence whose
// language is looked up for colouring, and anything holding a formula; and
// front matter, which needs the YAML parser that loads with them.
// Every other block renders the same without them, so the first screen of
// a document need not wait for them to load.
import { unescapeAll } from "markdown-it/lib/common/utils.mjs";
import { FORMULA_TOKENS } from "./formulaSources.js";
import { colouringLookupName } from "./highlightFence.js";
import { FRONT_MATTER } from "./frontMatter.js";
import { yamlParser } from "./yamlLibrary.js";

// The language name markdown-it hands to the fence callback.
function fenceLanguageName(token) {
  const info = token.info ? unescapeAll(token.info).trim() : "";
  return info.split(/\s+/)[0];
}

function needsLibraries(token) {
  if (token.type === FRONT_MATTER) return !yamlParser();
  if (FORMULA_TOKENS.has(token.type)) return true;
  if (token.type === "fence") return colouringLookupName(fenceLanguageName(token)) !== "";
  return token.children?.some((child) => FORMULA_TOKENS.has(child.type)) ?? false;
}

// Whether tokens[start, end), a top-level block, needs either library.
export function blockNeedsCodeOrMath(tokens, start, end) {
  for (let at = start; at < end; at++) {
    if (needsLibraries(tokens[at])) return true;
  }
  return false;
}
