// Shows a document in the content column a piece at a time: the first screen
// at once, the rest in short tasks, so that a large document appears as fast
// as a small one and the page answers scrolling, menus and clicks while the
// rest follows. When the last piece is in, the column holds exactly the nodes
// that the whole cleaned HTML set at once would give.
//
// A render whose HTML equals the previous one leaves the column untouched;
// the comparison runs piece by piece against the previous render's pieces,
// and at the first difference the column is cut back to the last piece
// before it (columnCuts.js). When the texts end the same way, what follows
// the change stays too (keepAfter).
//
// A render goes through these phases, in this order, skipping those it
// does not need:
//   comparing     pieces are rendered and compared with the previous
//                 render's; the column still shows that render;
//   readingAhead  the HTML differs and the column's end may be kept: the
//                 rest is rendered before the column changes, since only
//                 then is it known where the two HTMLs end the same way;
//   showing       pieces go into the column;
//   done          the column shows the whole document;
// or it is stopped in any of them, for a newer text.
import { createPieceRenderer } from "../markdown/pieceRenderer.js";
import { sanitizeToFragment } from "../markdown/sanitizeHtml.js";
import { markMoment } from "./timeline.js";
import { nextFrameDrawn } from "./firstScreenDrawn.js";
import { createFramePacer } from "./framePacer.js";
import { createComparison } from "./pieceComparison.js";
import { endWorthKeeping, sharedEndLength } from "./sharedEnds.js";
import { canCutPiecesAt, cleanedBetween, htmlLength, pieceEnd } from "./piecesBetween.js";

export const DEFAULT_SIZES = {
  // The first screen comes in steps of this much HTML until the column is
  // full: what lies below it (its code, formulas and fonts) waits until the
  // first frame is drawn.
  firstScreenStep: 2 * 1024,
  // The most HTML the first screen holds, whatever the column shows.
  firstPieceLength: 16 * 1024,
  pieceLength: 24 * 1024,
  // Markdown lines parsed at a time.
  parseLines: 200,
  // Work per task at most, beside the layout and drawing of what it added:
  // the page draws a frame between two tasks. A piece is never cut short for
  // time, since every task costs the page a frame.
  taskMs: 40,
  // A task and the frame after it together, as far as the pacer can tell:
  // the page answers the reader at least this often, give or take a piece.
  frameMs: 75,
  // A newer text that keeps at least this much of the previous one's end,
  // and changes at most `changedSource` characters before it, also keeps
  // the column's nodes after the change (see keepAfter), unless the HTML
  // that goes in instead, in one task, is longer than `changedHtml`.
  tailSource: 16 * 1024,
  changedSource: 64 * 1024,
  changedHtml: 256 * 1024,
};

const comparing = "comparing";
const readingAhead = "readingAhead";
const showing = "showing";
const done = "done";
const stopped = "stopped";

// What one step of a phase came to.
const STEPPED = "stepped";
const HELD = "held"; // the next block waits for the libraries
const ALL_IN = "all in";

// The start of `piece`, up to `length` of its HTML: what the column holds of
// a piece it was cut back into.
function startOfPiece(piece, length) {
  const blockEnds = piece.blockEnds.filter((end) => end <= length);
  return { ...piece, html: piece.html.slice(0, length), closed: true, blockEnds };
}

// Starts showing `source` in the column of `session` (columnSession.js),
// which holds the render the column shows, its places and its document
// styles. `onShown(pieces)` runs once the column shows the whole document
// (or was left as it was); before that, `onStep()` runs after each task that
// put pieces into the column, for what follows the document as it comes in.
// `libraries`, while what some blocks need is still loading, is
// `{ needed(tokens, start, end), load() }`: the render shows what it can
// before the first block that is `needed`, the first screen at least, and
// goes on once `load()` has resolved. Returns the
// render: `stop()` gives it up where it is, for a newer text, and returns
// the pieces the column then shows.
export function startColumnRender(
  session,
  source,
  { md, onShown, onStep = () => {}, schedule, sizes = DEFAULT_SIZES, libraries = null },
) {
  markMoment("morvel:render-start");
  const { column, shownPieces: previousPieces, shownSource: previousSource } = session;
  const renderer = createPieceRenderer(md, source, {}, sizes.parseLines);
  const comparison = createComparison(previousPieces);
  // When the column's nodes after a change may be kept too.
  const keepsEnd =
    previousPieces.length > 0 &&
    !session.styles.held &&
    endWorthKeeping(previousSource, source, sizes);
  const pacer = createFramePacer(sizes.frameMs);
  const pieces = [];
  let phase = comparing;
  // Where the newer HTML first differs, from readingAhead on.
  let firstDifference = 0;
  // From showing on: the pieces in the column, and how much of the piece
  // after them it holds already (the start of it kept when the column was
  // cut back).
  let shown = 0;
  let keptOfNext = 0;
  let loaded = null; // the libraries' load, once started
  let firstScreenMarked = false;
  if (libraries) renderer.holdBefore(libraries.needed);

  const running = () => phase !== done && phase !== stopped;

  // Starts the libraries' load, once; no block waits for them after it.
  function loadLibraries() {
    loaded ??= libraries.load().then(() => renderer.holdBefore(null));
    return loaded;
  }

  function whenLibrariesLoaded(then) {
    loadLibraries().then(() => {
      if (running()) then();
    });
  }

  // The next piece, or null when the next block waits for the libraries and
  // nothing came before it.
  function renderNextPiece(minLength) {
    const html = renderer.next(minLength);
    if (renderer.held && html === "") return null;
    const piece = {
      html,
      start: htmlLength(pieces),
      rawHtml: renderer.rawHtmlInLastPiece,
      closed: renderer.closedAfterLastPiece,
      blockEnds: renderer.blockEndsInLastPiece,
    };
    pieces.push(piece);
    return piece;
  }

  function showNextPiece() {
    const piece = pieces[shown];
    const html = keptOfNext ? piece.html.slice(keptOfNext) : piece.html;
    keptOfNext = 0;
    const fragment = sanitizeToFragment(html, { rawHtml: piece.rawHtml });
    session.append(fragment, pieceEnd(piece), piece.closed);
    pacer.added(html.length);
    shown++;
  }

  // The column no longer shows the previous render from `offset` of the
  // HTML on: it keeps what comes before the last place it can be cut at, and
  // the pieces from there on are to be shown.
  function keepBefore(offset) {
    phase = showing;
    const kept = session.cutBackTo(offset);
    shown = 0;
    while (shown < pieces.length && pieceEnd(pieces[shown]) <= kept) shown++;
    keptOfNext = shown < pieces.length ? kept - pieces[shown].start : 0;
  }

  // With the whole newer HTML in hand, and its first difference at `offset`:
  // the column keeps its nodes before the change, as keepBefore does, and
  // those after it, from the first place where the column can be cut that
  // lies within the end the two HTMLs share and matches a place where the
  // newer HTML can be cut. Only what lies between goes in, in one piece: a
  // save that changes a paragraph near the top of a long document renders
  // that paragraph, and the diagrams below it stay drawn. False when no such
  // place is found.
  function keepAfter(offset) {
    const { cuts } = session;
    const from = cuts.placeAtOrBefore(offset);
    const previousLength = htmlLength(previousPieces);
    const length = htmlLength(pieces);
    const html = (list) => list.map((piece) => piece.html);
    const sharedEnd = sharedEndLength(html(previousPieces), html(pieces));
    // The place before the change comes first: a text put in there keeps every node.
    const places = [from, ...cuts.placesFrom(from.end + 1)];
    for (const to of places.filter((place) => place.end >= previousLength - sharedEnd)) {
      const end = to.end + length - previousLength;
      if (to.end >= previousLength) break;
      // No text comes right after a place of the column's (a place goes
      // when the text after it joins the text before), so nothing joins there.
      if (end < from.end || !canCutPiecesAt(pieces, end)) continue;
      // A change to every later heading's id, say, goes in piece by piece.
      if (end - from.end > sizes.changedHtml) return false;
      session.replaceBetween(from, to, cleanedBetween(pieces, from.end, end), end);
      pacer.added(end - from.end);
      phase = showing;
      shown = pieces.length;
      keptOfNext = 0;
      return true;
    }
    return false;
  }

  // Keeps what `keep` keeps of the column. The kept nodes rest on the
  // column's places matching its nodes; should that ever fail, the column
  // is emptied and the newer HTML shown whole, so that the page never stays
  // on an older text.
  function keepOrStartAnew(keep) {
    try {
      keep();
    } catch (error) {
      console.error("Keeping the column's nodes failed; the document is shown anew.", error);
      session.empty();
      phase = showing;
      shown = 0;
      keptOfNext = 0;
    }
  }

  // A piece just rendered, against the previous render's.
  function compare(piece) {
    const difference = comparison.differenceIn(piece.html);
    if (difference < 0) return;
    if (keepsEnd) {
      phase = readingAhead;
      firstDifference = difference;
    } else keepOrStartAnew(() => keepBefore(difference));
  }

  function markFirstScreen() {
    if (firstScreenMarked) return;
    firstScreenMarked = true;
    markMoment("morvel:first-screen");
    // Once the frame that shows it has been drawn.
    nextFrameDrawn().then(() => markMoment("morvel:first-screen-drawn"));
  }

  function compareNext() {
    if (renderer.done) {
      if (comparison.atEnd) return ALL_IN;
      // The new HTML is the start of the previous one.
      keepOrStartAnew(() => keepBefore(comparison.matched));
      return STEPPED;
    }
    const piece = renderNextPiece(sizes.pieceLength);
    if (!piece) return HELD;
    compare(piece);
    if (phase === showing) showNextPiece();
    return STEPPED;
  }

  function readAheadNext() {
    if (!renderer.done) return renderNextPiece(sizes.pieceLength) ? STEPPED : HELD;
    // The newer HTML, read to its end, goes into the column.
    keepOrStartAnew(() => keepAfter(firstDifference) || keepBefore(firstDifference));
    markFirstScreen();
    return STEPPED;
  }

  function showNext() {
    if (shown < pieces.length) showNextPiece();
    else if (renderer.done) return ALL_IN;
    else if (renderNextPiece(sizes.pieceLength)) showNextPiece();
    else return HELD;
    return STEPPED;
  }

  function stepOf(current) {
    switch (current) {
      case comparing:
        return compareNext();
      case readingAhead:
        return readAheadNext();
      case showing:
        return showNext();
    }
    throw new Error(`no work in phase ${current}`);
  }

  // Whether the column shows all of the HTML rendered so far.
  function allInColumn() {
    if (phase === comparing) return comparison.atEnd;
    return phase === showing && shown === pieces.length;
  }

  // Does the work due until `deadline` (or, `paced`, until the pacer says the
  // frame would be too long); true when all is done.
  function work(deadline, paced = false) {
    do {
      const step = stepOf(phase);
      if (step === HELD) return false;
      if (step === ALL_IN) return true;
    } while (performance.now() < deadline && (!paced || pacer.hasRoom()));
    return false;
  }

  function finish() {
    if (!running()) return;
    phase = done;
    markMoment("morvel:document-shown");
    // A text that needed neither library loads them too, for the texts that follow.
    if (libraries && !loaded) schedule(loadLibraries);
    onShown(pieces);
  }

  function step() {
    if (!running()) return;
    // The libraries load once the first screen and its images have been
    // drawn, which their loading would delay.
    if (libraries) loadLibraries();
    pacer.startTask();
    const allDone = work(performance.now() + sizes.taskMs, true);
    pacer.endTask();
    if (phase === showing && !allDone) onStep();
    // What waits for the whole document (the reading place, the contents,
    // the diagrams) runs after the frame that lays out and draws the last
    // pieces, not on top of it.
    if (allDone) schedule(finish);
    else if (renderer.held) whenLibrariesLoaded(step);
    else schedule(step);
  }

  // Whether the column's content is taller than the column. Images not yet
  // loaded have no height, so the first screen may come out longer, never
  // shorter.
  function columnFull() {
    return column.scrollHeight > column.clientHeight;
  }

  // Whether an image of the page's own origin (a file on disk) is still
  // loading in the column. It takes the room it needs once loaded, within a
  // few milliseconds, and further steps of the first screen would only keep
  // the page from drawing it: they are left for the next task. An image from
  // the web may take long and does not end the first screen.
  function localImageLoading() {
    for (const image of column.getElementsByTagName("img")) {
      if (!image.complete && new URL(image.src, document.baseURI).origin === location.origin) {
        return true;
      }
    }
    return false;
  }

  // The first screen, before anything else; the rest after the page has had
  // its turn to draw it.
  function showFirstScreen() {
    let length = 0;
    while (!renderer.done && length < sizes.firstPieceLength) {
      const step = Math.min(sizes.firstScreenStep, sizes.firstPieceLength - length);
      const piece = renderNextPiece(step);
      if (!piece) break;
      length += piece.html.length;
      if (phase === comparing) compare(piece);
      if (phase === showing) while (shown < pieces.length) showNextPiece();
      if (renderer.held) break;
      if (phase === showing && (columnFull() || localImageLoading())) break;
    }
  }

  function begin() {
    showFirstScreen();
    if (renderer.held && pieces.length === 0) {
      // Not even the first block renders without the libraries.
      whenLibrariesLoaded(begin);
      return;
    }
    // The first screen's frame tells the pacer what the next task's will cost.
    pacer.endTask();
    if (phase === showing) markFirstScreen();
    if (renderer.done && allInColumn()) finish();
    else schedule(step);
  }

  begin();

  // The pieces the column shows.
  function piecesInColumn() {
    switch (phase) {
      case comparing:
      case readingAhead:
        return previousPieces;
      case showing: {
        const whole = pieces.slice(0, shown);
        return keptOfNext ? [...whole, startOfPiece(pieces[shown], keptOfNext)] : whole;
      }
    }
    return pieces;
  }

  return {
    // Nothing more goes into the column and nothing runs for the whole
    // document: the newer text's render takes the column from here, from the
    // pieces returned.
    stop() {
      const inColumn = piecesInColumn();
      phase = stopped;
      return inColumn;
    },
  };
}
