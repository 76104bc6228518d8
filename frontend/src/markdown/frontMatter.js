// YAML front matter: a first line of three hyphens (a byte order mark before
// it allowed), then the metadata, closed by a line "---" or "...". It is
// metadata, never a rule and a heading: it gives no contents entry and no id.
// Without a closing line, or when its first line of text is no "key:"
// (so that a document opening with a rule and prose keeps them), the lines
// are Markdown as before.
import { frontMatterHtml } from "./frontMatterTable.js";
import { yamlParser } from "./yamlLibrary.js";

export const FRONT_MATTER = "front_matter";

const OPENING = /^\uFEFF?---[ \t]*$/;
const CLOSING = /^(?:---|\.\.\.)[ \t]*$/;
// A key of a map, plain or quoted, then a colon at the end or before a blank.
const KEY_LINE = /^(?:"[^"]*"|'[^']*'|[^\s#:\-?[\]{}][^:]*|-[^\s:][^:]*):(?:[ \t]|$)/;
const BLANK_OR_COMMENT = /^\s*(?:#.*)?$/;

function lineText(state, line) {
  return state.src.slice(state.bMarks[line], state.eMarks[line]);
}

function frontMatterRule(state, startLine, endLine, silent) {
  if (startLine !== 0 || state.level !== 0 || state.parentType !== "root") return false;
  if (state.sCount[0] !== 0 || !OPENING.test(lineText(state, 0))) return false;
  let close = 1;
  while (close < endLine && !CLOSING.test(lineText(state, close))) close++;
  if (close >= endLine) return false;
  const firstText = [];
  for (let line = 1; line < close && firstText.length === 0; line++) {
    const text = lineText(state, line);
    if (!BLANK_OR_COMMENT.test(text)) firstText.push(text);
  }
  if (firstText.length > 0 && !KEY_LINE.test(firstText[0])) return false;
  if (silent) return true;
  const token = state.push(FRONT_MATTER, "", 0);
  token.block = true;
  token.map = [0, close + 1];
  token.content = close > 1 ? state.src.slice(state.bMarks[1], state.eMarks[close - 1]) : "";
  state.line = close + 1;
  return true;
}

export function useFrontMatter(md) {
  md.block.ruler.before("table", FRONT_MATTER, frontMatterRule);
  md.renderer.rules[FRONT_MATTER] = (tokens, idx) =>
    frontMatterHtml(tokens[idx].content, yamlParser());
}
