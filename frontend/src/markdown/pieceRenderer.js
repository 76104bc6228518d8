// Renders a parsed document a piece at a time. A piece is a run of whole
// top-level blocks that ends where the raw HTML leaves no element open, so
// the pieces' HTML joined is the HTML of the whole render, and each piece
// parsed on its own gives the nodes it gives as part of the whole.
//
// markdown-it's renderer looks at no token outside the block it renders but
// the one before a block's opening token, for a "hidden" paragraph of a tight
// list, which never stands at the top level; the same environment object goes
// to every piece, as it would to the whole render.
import { createRawHtmlTracker } from "./rawHtmlTracker.js";
import { startStepParse } from "./stepParse.js";

// Feeds a token's raw HTML to the tracker; true when it holds markup. (The
// permalink plug-in writes its symbol as an inline HTML token too, one with
// no tag in it.)
function feedRawHtml(tracker, token) {
  let markup = false;
  const feed = (content) => {
    tracker.feed(content);
    if (content.includes("<")) markup = true;
  };
  if (token.type === "html_block") feed(token.content);
  else if (token.type === "inline" && token.children) {
    for (const child of token.children) {
      if (child.type === "html_inline") feed(child.content);
    }
  }
  return markup;
}

// Renders `source` a piece at a time, parsing it `parseLines` lines at a
// time as the pieces need it.
export function createPieceRenderer(md, source, env, parseLines = 200) {
  const parse = startStepParse(md, source, env);
  const tokens = parse.tokens;
  const tracker = createRawHtmlTracker();
  let next = 0; // the first token not rendered yet
  let rawHtml = false; // the piece being rendered holds the document's own HTML
  // While set, (tokens, start, end) says whether a block cannot be rendered yet.
  let notYet = null;
  let held = false; // the last piece stopped before such a block
  let begun = ""; // a held piece's HTML, where it could not be cut
  // Offsets in the piece's HTML after each block where the raw HTML leaves
  // nothing open: where the piece could have been cut.
  let blockEnds = [];

  // The end (exclusive) of the top-level block that starts at `start`; the
  // parse always appends whole blocks.
  function blockEnd(start) {
    let at = start;
    for (;;) {
      const token = tokens[at];
      at++;
      if (token.level === 0 && token.nesting !== 1) return at;
    }
  }

  function feedBlock(start, end) {
    for (let at = start; at < end; at++) {
      if (feedRawHtml(tracker, tokens[at])) rawHtml = true;
    }
  }

  return {
    // Whether the last piece holds raw HTML from the document, besides the
    // markup that markdown-it and its plug-ins write.
    get rawHtmlInLastPiece() {
      return rawHtml;
    },
    get done() {
      return next >= tokens.length && parse.done;
    },
    // Whether the raw HTML leaves nothing open where the last piece ends:
    // always so but at the end of the document.
    get closedAfterLastPiece() {
      return tracker.isClosed();
    },
    // The offsets in the last piece's HTML where it could have been cut, in
    // order, its end among them when the raw HTML leaves nothing open there.
    get blockEndsInLastPiece() {
      return blockEnds;
    },
    // Whether the last piece stopped before a block that cannot be rendered yet.
    get held() {
      return held;
    },
    // Until `blocks` is null, pieces stop before a block for which
    // `blocks(tokens, start, end)` is true: at the block when the raw HTML
    // leaves nothing open there, or else with nothing, keeping what the piece
    // has so far for the next call.
    holdBefore(blocks) {
      notYet = blocks;
    },
    // The HTML of the next piece: whole blocks until it holds at least
    // `minLength` characters, and then as many more as the raw HTML needs
    // to close.
    next(minLength) {
      let html = begun;
      if (!begun) {
        rawHtml = false;
        blockEnds = [];
      }
      begun = "";
      held = false;
      do {
        while (next >= tokens.length && !parse.done) parse.next(parseLines);
        if (next >= tokens.length) break;
        const start = next;
        const end = blockEnd(start);
        if (notYet?.(tokens, start, end)) {
          held = true;
          if (tracker.isClosed()) return html;
          begun = html;
          return "";
        }
        feedBlock(start, end);
        next = end;
        html += md.renderer.render(tokens.slice(start, next), md.options, env);
        if (tracker.isClosed()) blockEnds.push(html.length);
        // Rendered tokens are not needed again; large documents free them early.
        tokens.fill(null, start, next);
      } while (!this.done && (!tracker.isClosed() || html.length < minLength));
      return html;
    },
  };
}
