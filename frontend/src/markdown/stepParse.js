// markdown-it's parse, done a stretch of the document at a time so that the
// first blocks can be shown before the rest is read. The tokens are those of
// md.parse: the core chain runs in its order, the block rules go through the
// text top to bottom pausing only between two top-level blocks, and the rules
// after them (inline content, links, typography, heading ids) run on each new
// stretch of whole blocks, which is all they look at.
//
// Inline content looks beyond its block in one way: a reference link, or a
// footnote reference, uses a definition that may stand further down. A text that could hold a definition
// is therefore read by the block rules to its end first.

import { createBlockState, normalizeText } from "./wholeTextSteps.js";

const PAUSE_RULE = "pause";

// Adds the rule that lets the block parse stop between two top-level blocks.
// It matches nothing unless a parse asks for a pause. Call once, when the
// renderer is built, after every other block rule has been added.
export function allowParseInSteps(md) {
  const first = md.block.ruler.__rules__[0].name;
  md.block.ruler.before(first, PAUSE_RULE, (state, startLine, endLine, silent) => {
    const pause = state.pauseAt;
    if (silent || pause === undefined || startLine < pause) return false;
    if (state.level !== 0 || state.parentType !== "root") return false;
    // Ends the top-level loop here; the parse resumes at this line.
    state.resumeAt = startLine;
    state.line = endLine;
    return true;
  });
}

// markdown-it's "normalize" core rule, done by its faster equal.
function normalize(state) {
  state.src = normalizeText(state.src);
}

// The enabled core rules before and after `name`.
function coreRulesAround(md, name) {
  const rules = md.core.ruler.__rules__.filter((rule) => rule.enabled);
  const at = rules.findIndex((rule) => rule.name === name);
  const run = (rule) => (rule.name === "normalize" ? normalize : rule.fn);
  return [rules.slice(0, at).map(run), rules.slice(at + 1).map(run)];
}

export function startStepParse(md, source, env) {
  if (typeof source !== "string") throw new Error("Input data should be a String");
  const [beforeBlock, afterBlock] = coreRulesAround(md, "block");
  const core = new md.core.State(source, md, env);
  for (const rule of beforeBlock) rule(core);

  const blocks = createBlockState(md, core.src, env, core.tokens);
  // The heading ids given so far, carried from stretch to stretch.
  const anchorIds = {};
  let line = 0;
  let inlined = 0; // tokens that have been through the rules after the block rules
  const lineMax = core.src ? blocks.lineMax : 0;
  // A definition may stand anywhere: its "]:" is the trace it leaves.
  const readAllBlocksFirst = core.src.includes("]:");

  function readBlocks(lines) {
    blocks.pauseAt = readAllBlocksFirst ? undefined : line + lines;
    blocks.resumeAt = lineMax;
    md.block.tokenize(blocks, line, lineMax);
    line = blocks.resumeAt;
    blocks.pauseAt = undefined;
  }

  return {
    tokens: core.tokens,
    get done() {
      return line >= lineMax && inlined === core.tokens.length;
    },
    // Parses about `lines` more lines of the text; the tokens of the whole
    // blocks in them are appended to `tokens`.
    next(lines) {
      if (line < lineMax) readBlocks(lines);
      const stretch = new md.core.State(core.src, md, env);
      stretch.tokens = core.tokens.slice(inlined);
      stretch.anchorIds = anchorIds;
      // The last stretch may end with more tokens (the footnotes' notes).
      stretch.moreToCome = line < lineMax;
      for (const rule of afterBlock) rule(stretch);
      // Rules may replace tokens of the stretch, and add some after it on
      // the last, never remove any.
      for (let i = 0; i < stretch.tokens.length; i++) core.tokens[inlined + i] = stretch.tokens[i];
      inlined = core.tokens.length;
    },
  };
}
