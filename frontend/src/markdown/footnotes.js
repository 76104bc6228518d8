// Footnotes: "text[^1]" with "[^1]: the note" anywhere in the document (and
// inline notes, "^[the note]"). A reference is a superscript link to its
// note; the notes come last, after a rule, as a numbered list, each with a
// back link to each of its references.
//
// markdown-it-footnote takes the definitions out of the token list and adds
// the notes at its end in a core rule over the whole list. The page parses a
// document a stretch at a time (stepParse.js), and a stretch's rules may not
// take tokens out: here each definition's tokens give way to empty ones in
// place, their content is kept in the render's environment, and the notes
// are added after the last stretch, as they are at the end of a whole parse.
import footnote from "markdown-it-footnote";

const PLUGIN_TAIL = "footnote_tail";
// Where a definition stood: it renders nothing.
const DEFINITION_PLACE = "footnote_definition_place";

// Ids with a colon, which no heading id holds (its slug is percent-encoded):
// notes "fn:1", references "fnref:1", a second reference "fnref:1:1".
const anchorName = (tokens, idx) => `:${tokens[idx].meta.id + 1}`;
// The note's number alone, the same for each of its references, as GitHub shows it.
const caption = (tokens, idx) => String(tokens[idx].meta.id + 1);

// Takes the definitions out of `tokens` in place; their content goes to `kept`.
function setDefinitionsAside(state, kept) {
  const tokens = state.tokens;
  for (let at = 0; at < tokens.length; at++) {
    if (tokens[at].type !== "footnote_reference_open") continue;
    const { label } = tokens[at].meta;
    let close = at + 1;
    while (tokens[close].type !== "footnote_reference_close") close++;
    // A label defined twice: the last definition's content is the note.
    kept[`:${label}`] = tokens.slice(at + 1, close);
    for (let place = at; place <= close; place++) {
      const empty = new state.Token(DEFINITION_PLACE, "", 0);
      empty.level = tokens[place].level;
      tokens[place] = empty;
    }
    at = close;
  }
}

function token(state, type, nesting, level, meta = null) {
  const made = new state.Token(type, "", nesting);
  made.level = level;
  made.meta = meta;
  made.block = true;
  return made;
}

// The notes, in the order of their first references. Every token inside the
// block stands below the top level, so the block is one top-level block.
function notesTokens(state, list, kept) {
  const notes = [token(state, "footnote_block_open", 1, 0)];
  list.forEach((note, id) => {
    notes.push(token(state, "footnote_open", 1, 1, { id, label: note.label }));
    let content = [];
    if (note.tokens) {
      const paragraph = token(state, "paragraph_open", 1, 2);
      paragraph.tag = "p";
      const inline = token(state, "inline", 0, 3);
      inline.block = false;
      inline.children = note.tokens;
      inline.content = note.content;
      const close = token(state, "paragraph_close", -1, 2);
      close.tag = "p";
      content = [paragraph, inline, close];
    } else if (note.label) {
      content = kept[`:${note.label}`] ?? [];
    }
    const last = content.at(-1);
    const backInParagraph = last?.type === "paragraph_close";
    notes.push(...(backInParagraph ? content.slice(0, -1) : content));
    for (let subId = 0; subId < Math.max(note.count ?? 0, 1); subId++) {
      const back = token(state, "footnote_anchor", 0, 3, { id, subId, label: note.label });
      back.block = false;
      notes.push(back);
    }
    if (backInParagraph) notes.push(last);
    notes.push(token(state, "footnote_close", -1, 1));
  });
  notes.push(token(state, "footnote_block_close", -1, 0));
  return notes;
}

// Runs on each stretch of a parse; `state.moreToCome` is set on every
// stretch but the last. A whole parse is one last stretch.
function footnoteTail(state) {
  const footnotes = state.env.footnotes;
  if (!footnotes) return;
  footnotes.kept ??= {};
  setDefinitionsAside(state, footnotes.kept);
  if (state.moreToCome || !footnotes.list) return;
  state.tokens.push(...notesTokens(state, footnotes.list, footnotes.kept));
}

export function useFootnotes(md) {
  md.use(footnote);
  md.core.ruler.at(PLUGIN_TAIL, footnoteTail);
  const rules = md.renderer.rules;
  rules.footnote_anchor_name = anchorName;
  rules.footnote_caption = caption;
  rules[DEFINITION_PLACE] = () => "";
}
