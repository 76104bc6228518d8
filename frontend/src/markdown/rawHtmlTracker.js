// Follows the elements that a document's raw HTML opens and closes, so that
// the rendered HTML is only ever cut where the browser's parser has nothing
// open: a piece parsed on its own then builds exactly the nodes that it would
// have built as part of the whole. The markup that markdown-it writes itself
// is always balanced; only raw HTML can leave an element open for the blocks
// that follow (a <div> closed three paragraphs later, a <b> never closed).
//
// It errs on the safe side: whatever it cannot read as a complete tag, an
// unterminated comment, an element closed out of order, keeps the tracker
// open, which only makes the piece longer.

const VOID_ELEMENTS = new Set(
  "area base basefont bgsound br col embed frame hr img input keygen link meta param source track wbr".split(
    " ",
  ),
);
// The parser reads their content as text up to their own end tag.
const TEXT_ELEMENTS = new Set(
  "iframe noembed noframes noscript plaintext script style textarea title xmp".split(" "),
);
// Inside these, "/>" closes an element as in XML.
const FOREIGN_ELEMENTS = new Set(["svg", "math"]);

const TAG_NAME = /[A-Za-z][^\s/>]*/y;

// The end of a tag that starts at `from` (just after its name): the index
// after its ">", or -1 when the text ends first. Quoted attribute values may
// hold ">".
function tagEnd(text, from) {
  let at = from;
  while (at < text.length) {
    const char = text[at];
    if (char === ">") return at + 1;
    if (char === "=") {
      at++;
      while (at < text.length && /\s/.test(text[at])) at++;
      const quote = text[at];
      if (quote === '"' || quote === "'") {
        const close = text.indexOf(quote, at + 1);
        if (close < 0) return -1;
        at = close + 1;
        continue;
      }
      continue;
    }
    at++;
  }
  return -1;
}

export function createRawHtmlTracker() {
  const open = []; // names of the elements left open, innermost last
  let comment = false; // inside a comment that has not ended yet
  let broken = false; // something could not be read: never closed again

  function inForeignContent() {
    return open.some((name) => FOREIGN_ELEMENTS.has(name));
  }

  function feed(text) {
    let at = 0;
    while (!broken && at < text.length) {
      if (comment) {
        const end = text.indexOf("-->", at);
        if (end < 0) return;
        comment = false;
        at = end + 3;
        continue;
      }
      const top = open[open.length - 1];
      if (top !== undefined && TEXT_ELEMENTS.has(top)) {
        // Only its own end tag ends a text element.
        const end = text.toLowerCase().indexOf(`</${top}`, at);
        if (end < 0) return;
        open.pop();
        at = end + 2 + top.length;
        const close = tagEnd(text, at);
        if (close < 0) broken = true;
        else at = close;
        continue;
      }
      const lt = text.indexOf("<", at);
      if (lt < 0) return;
      at = readMarkup(text, lt);
    }
  }

  // Reads the markup that starts with "<" at `lt`; returns where to go on.
  function readMarkup(text, lt) {
    const next = text[lt + 1];
    if (text.startsWith("<!--", lt)) {
      if (text.startsWith("<!-->", lt)) return lt + 5;
      if (text.startsWith("<!--->", lt)) return lt + 6;
      const end = text.indexOf("-->", lt + 4);
      if (end < 0) {
        comment = true;
        return text.length;
      }
      return end + 3;
    }
    if (next === "!" || next === "?") {
      // Declarations, CDATA, processing instructions: up to the next ">".
      const end = text.indexOf(">", lt);
      if (end < 0) broken = true;
      return end + 1;
    }
    const closing = next === "/";
    TAG_NAME.lastIndex = lt + (closing ? 2 : 1);
    const match = TAG_NAME.exec(text);
    if (!match) {
      // "< b" or "</ x": text, or a bogus comment up to ">" after "</".
      if (!closing) return lt + 1;
      const end = text.indexOf(">", lt);
      if (end < 0) broken = true;
      return end + 1;
    }
    const name = match[0].toLowerCase();
    const end = tagEnd(text, TAG_NAME.lastIndex);
    if (end < 0) {
      broken = true;
      return text.length;
    }
    if (closing) {
      if (open[open.length - 1] === name) open.pop();
      else if (open.includes(name)) broken = true; // closed out of order
      // An end tag with nothing to close is dropped by the parser.
    } else if (!VOID_ELEMENTS.has(name)) {
      const selfClosing = text[end - 2] === "/";
      if (!(selfClosing && (inForeignContent() || FOREIGN_ELEMENTS.has(name)))) open.push(name);
    }
    return end;
  }

  return {
    feed,
    // True when the raw HTML read so far leaves nothing open.
    isClosed: () => !broken && !comment && open.length === 0,
  };
}
