// The one Markdown pipeline of the page, built once and reused for every
// render. Plug-ins are added in a fixed order; see the comments where it matters.
import MarkdownIt from "markdown-it";
import texmath from "markdown-it-texmath";
import anchor from "markdown-it-anchor";
import { createFenceHighlighter } from "./highlightFence.js";
import { useNewWindowLinks } from "./linkTargetRule.js";
import { keepFileNamesAsText } from "./fileNamesStayText.js";
import { createMathOptions } from "./mathOptions.js";
import { anchorEachHeading } from "./anchorEachHeading.js";
import { allowParseInSteps } from "./stepParse.js";
import { useFormulaSources } from "./formulaSources.js";
import { codeAndMathLibraries } from "./codeAndMathLibraries.js";
import { useTaskLists } from "./taskLists.js";
import { useAlerts } from "./alerts.js";
import { useFrontMatter } from "./frontMatter.js";
import { useFootnotes } from "./footnotes.js";

// The libraries are looked up at render time: the renderer is built before
// they have loaded, and no render starts until they have.
const lazyHighlighter = {
  getLanguage: (name) => codeAndMathLibraries().hljs.getLanguage(name),
  highlight: (code, options) => codeAndMathLibraries().hljs.highlight(code, options),
};
const lazyKatex = {
  renderToString: (tex, options) => codeAndMathLibraries().katex.renderToString(tex, options),
};

export function createRenderer() {
  const md = new MarkdownIt({
    html: true,
    linkify: true,
    typographer: true,
    highlight: createFenceHighlighter(lazyHighlighter),
  });

  keepFileNamesAsText(md);
  useNewWindowLinks(md);

  // texmath puts its inline rules before "escape" and its block rules before
  // "fence", so \$ stays a literal dollar and $$ blocks win over fences.
  md.use(texmath, {
    engine: lazyKatex,
    delimiters: "dollars",
    katexOptions: createMathOptions(),
  });
  useFormulaSources(md);

  // Its rule runs right after the inline parse, before the typographer and
  // the link finder see the item's text, and cuts the "[ ]" off it.
  useTaskLists(md);
  // A block rule before "blockquote", which it claims the quotes of.
  useAlerts(md);
  // Before every other block rule, so that its opening line is no rule.
  useFrontMatter(md);
  // Its notes are added right after the inline parse, so that the link
  // finder and the typographer go over them as over the rest.
  useFootnotes(md);

  // The anchor rule runs last in the core chain, after the typographer, so
  // curly quotes and dashes reach the ids. Its permalink is a link_open token
  // and therefore also gets target and rel from the rule above.
  md.use(anchor, {
    level: [1, 2, 3, 4, 5, 6],
    permalink: anchor.permalink.linkInsideHeader({ symbol: "#", placement: "before" }),
  });
  anchorEachHeading(md, anchor);
  // Last: it must see every block rule, to stand before them all.
  allowParseInSteps(md);

  return md;
}
