// markdown-it-anchor looks each heading up again in the whole token list after
// writing its permalink (tokens.indexOf), so a document of many sections takes
// time that grows with the square of its length. This runs the plug-in's own
// rule on one heading at a time instead, after giving the heading its id: the
// ids are made unique across the document here, with the plug-in's own
// slug function and the same numbering, so every id stays what it was.

// The plug-in's numbering: "slug", then "slug-1", "slug-2"… for later
// headings whose slug is taken, generated ones included.
function uniqueSlug(slug, taken) {
  let unique = slug;
  let next = 1;
  while (Object.prototype.hasOwnProperty.call(taken, unique)) {
    unique = `${slug}-${next}`;
    next += 1;
  }
  taken[unique] = true;
  return unique;
}

// Replaces the plug-in's rule in `md`, which must already use it.
export function anchorEachHeading(md, anchor) {
  const ruler = md.core.ruler;
  const at = ruler.__find__("anchor");
  if (at < 0) throw new Error("markdown-it-anchor must be added first");
  const anchorRule = ruler.__rules__[at].fn;
  const { slugify, getTokensText } = anchor.defaults;

  ruler.at("anchor", (state) => {
    // A parse done in stretches carries the ids given so far from one to the next.
    const taken = state.anchorIds ?? {};
    const tokens = state.tokens;
    for (let index = 0; index < tokens.length; index++) {
      const heading = tokens[index];
      if (heading.type !== "heading_open") continue;
      const title = getTokensText(tokens[index + 1].children);
      heading.attrSet("id", uniqueSlug(slugify(title), taken));
      // The plug-in keeps an id that is already there, adds tabindex and the
      // permalink; on a list of three tokens its lookup costs nothing.
      const one = new state.constructor(state.src, state.md, state.env);
      one.tokens = tokens.slice(index, index + 3);
      anchorRule(one);
      index += 2;
    }
  });
}
