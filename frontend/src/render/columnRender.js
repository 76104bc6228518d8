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
import { createPieceRenderer } from "../markdown/pieceRenderer.js";
import { sanitizeToFragment } from "../markdown/sanitizeHtml.js";
import { markMoment } from "./timeline.js";
import { nextFrameDrawn } from "./firstScreenDrawn.js";
import { createFramePacer } from "./framePacer.js";
import { forgetDocumentStyles, noteDocumentStyles } from "./documentStyles.js";
import {
  columnHoldsDocumentStyles,
  cutBackTo,
  forgetCuts,
  noteMovedIn,
  placeAtOrBefore,
  placesFrom,
  replaceBetween,
} from "./columnCuts.js";
import { endWorthKeeping, sharedEndLength } from "./sharedEnds.js";
import { canCutPiecesAt, cleanedBetween } from "./piecesBetween.js";
import { joinEdgeText } from "./edgeText.js";
import { dropDrawingSheetCopies } from "../diagrams/drawingSheets.js";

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

// Compares HTML, handed over in pieces, with the pieces of an earlier render.
function createComparison(previousPieces) {
  let piece = 0;
  let offset = 0;
  let matched = 0;
  return {
    // Where the next stretch `html` first differs from the earlier pieces
    // (or goes past their end), as an offset into the whole HTML; -1 while
    // everything handed over so far is where it was before.
    differenceIn(html) {
      let at = 0;
      while (at < html.length) {
        const earlier = previousPieces[piece];
        if (earlier === undefined) return matched;
        const length = Math.min(earlier.length - offset, html.length - at);
        if (earlier.slice(offset, offset + length) !== html.slice(at, at + length)) {
          let same = 0;
          while (earlier.charCodeAt(offset + same) === html.charCodeAt(at + same)) same++;
          return matched + same;
        }
        at += length;
        offset += length;
        matched += length;
        if (offset === earlier.length) {
          piece++;
          offset = 0;
        }
      }
      return -1;
    },
    get atEnd() {
      return piece === previousPieces.length;
    },
    // How much of the HTML handed over is where it was before.
    get matched() {
      return matched;
    },
  };
}

// Moves cleaned nodes to the end of the column, the HTML up to `end`
// (`closed` when it leaves no element open there). Text at a piece's edge
// joins the text before it, as one parse of the whole would have made one
// node.
function append(column, fragment, end, closed) {
  const styled = noteDocumentStyles(fragment);
  const joined = joinEdgeText(column.lastChild, fragment);
  column.append(fragment);
  noteMovedIn(column, end, { joined, closed, styled });
}

function empty(column) {
  column.replaceChildren();
  forgetCuts(column);
  forgetDocumentStyles();
  dropDrawingSheetCopies();
}

// Starts showing `source` in `column`. `previousPieces` are the pieces of the
// render the column shows, `previousSource` its text when the column shows
// all of it (null otherwise). `onShown(pieces)` runs once the column shows the
// whole document (or was left as it was). `libraries`, while what some
// blocks need is still loading, is `{ needed(tokens, start, end), load() }`:
// the render shows what it can before the first block that is `needed`, the
// first screen at least, and goes on once `load()` has resolved. Returns the
// render: `stop()` gives it up where it is, for a newer text, and
// `shownPieces` are then the pieces the column shows.
export function startColumnRender({
  md,
  source,
  column,
  previousPieces,
  previousSource = null,
  onShown,
  schedule,
  sizes = DEFAULT_SIZES,
  libraries = null,
}) {
  markMoment("morvel:render-start");
  const env = {};
  const renderer = createPieceRenderer(md, source, env, sizes.parseLines);
  const comparison = createComparison(previousPieces);
  const pieces = [];
  const rawHtml = []; // whether each piece holds the document's own HTML
  const closed = []; // whether each piece leaves no element open at its end
  let unchanged = true; // the column still shows the previous render
  let shown = 0; // pieces in the column
  let shownEnd = 0; // where the HTML in the column ends
  // How much of the piece after the shown ones the column holds already:
  // the start of it that was kept when the column was cut back.
  let keptOfNext = 0;
  let finished = false;
  const pacer = createFramePacer(sizes.frameMs ?? Infinity);
  let stopped = false; // given up for a newer text
  let loaded = null; // the libraries' load, once started
  if (libraries) renderer.holdBefore(libraries.needed);
  // When the column's nodes after a change may be kept too, the render reads
  // the whole newer HTML before it changes the column: only then is it known
  // where the two texts' HTML ends the same way. Meanwhile the column shows
  // the previous render, and `ahead` is where the newer HTML first differs.
  const readAhead =
    previousPieces.length > 0 &&
    !columnHoldsDocumentStyles(column) &&
    endWorthKeeping(previousSource, source, sizes);
  let ahead = -1;
  const blockEnds = []; // each piece's offsets where it could have been cut
  let firstScreenMarked = false;

  // Starts the libraries' load, once; no block waits for them after it.
  function loadLibraries() {
    loaded ??= libraries.load().then(() => renderer.holdBefore(null));
    return loaded;
  }

  function whenLibrariesLoaded(then) {
    loadLibraries().then(() => {
      if (!finished && !stopped) then();
    });
  }

  function showNextPiece() {
    const html = keptOfNext ? pieces[shown].slice(keptOfNext) : pieces[shown];
    keptOfNext = 0;
    shownEnd += html.length;
    const fragment = sanitizeToFragment(html, { rawHtml: rawHtml[shown] });
    append(column, fragment, shownEnd, closed[shown]);
    pacer.added(html.length);
    shown++;
  }

  // The column no longer shows the previous render from `offset` of the
  // HTML on: it keeps what comes before the last place it can be cut at, and
  // the pieces from there on are to be shown.
  function keepBefore(offset) {
    unchanged = false;
    const { kept, styled } = cutBackTo(column, offset);
    if (kept === 0) empty(column);
    else if (!styled) forgetDocumentStyles();
    shown = 0;
    shownEnd = 0;
    while (shown < pieces.length && shownEnd + pieces[shown].length <= kept) {
      shownEnd += pieces[shown++].length;
    }
    keptOfNext = kept - shownEnd;
    shownEnd = kept;
  }

  // False when the next block waits for the libraries and nothing came before it.
  function renderNextPiece(minLength) {
    const html = renderer.next(minLength);
    if (renderer.held && html === "") return false;
    pieces.push(html);
    rawHtml.push(renderer.rawHtmlInLastPiece);
    closed.push(renderer.closedAfterLastPiece);
    if (readAhead) blockEnds.push(renderer.blockEndsInLastPiece);
    if (unchanged && ahead < 0) {
      const difference = comparison.differenceIn(html);
      if (difference < 0) return true;
      if (readAhead) ahead = difference;
      else keepBefore(difference);
    }
    return true;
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
    const from = placeAtOrBefore(column, offset);
    const previousLength = previousPieces.reduce((sum, piece) => sum + piece.length, 0);
    const length = pieces.reduce((sum, piece) => sum + piece.length, 0);
    const sharedEnd = sharedEndLength(previousPieces, pieces);
    // The place before the change comes first: a text put in there keeps every node.
    const places = [from, ...placesFrom(column, from.end + 1)];
    for (const to of places.filter((place) => place.end >= previousLength - sharedEnd)) {
      const end = to.end + length - previousLength;
      if (to.end >= previousLength) break;
      // No text comes right after a place of the column's (a place goes
      // when the text after it joins the text before), so nothing joins there.
      if (end < from.end || !canCutPiecesAt(pieces, blockEnds, end)) continue;
      // A change to every later heading's id, say, goes in piece by piece.
      if (end - from.end > sizes.changedHtml) return false;
      const fragment = cleanedBetween(pieces, rawHtml, from.end, end);
      replaceBetween(column, from, to, fragment, { end, styled: noteDocumentStyles(fragment) });
      pacer.added(end - from.end);
      unchanged = false;
      shown = pieces.length;
      shownEnd = length;
      keptOfNext = 0;
      return true;
    }
    return false;
  }

  // The newer HTML read ahead to its end goes into the column.
  function placeChange() {
    const offset = ahead;
    ahead = -1;
    if (!keepAfter(offset)) keepBefore(offset);
    markFirstScreen();
  }

  function markFirstScreen() {
    if (firstScreenMarked) return;
    firstScreenMarked = true;
    markMoment("morvel:first-screen");
    // Once the frame that shows it has been drawn.
    nextFrameDrawn().then(() => markMoment("morvel:first-screen-drawn"));
  }

  // Does the work due until `deadline` (or, `paced`, until the pacer says the
  // frame would be too long); true when all is done.
  function work(deadline, paced = false) {
    do {
      if (!unchanged && shown < pieces.length) showNextPiece();
      else if (!renderer.done) {
        if (!renderNextPiece(sizes.pieceLength)) return false;
        if (!unchanged) showNextPiece();
      } else if (ahead >= 0) placeChange();
      else if (unchanged && !comparison.atEnd) {
        // The new HTML is the start of the previous one.
        keepBefore(comparison.matched);
      } else return true;
    } while (performance.now() < deadline && (!paced || pacer.hasRoom()));
    return false;
  }

  function finish() {
    if (finished || stopped) return;
    finished = true;
    markMoment("morvel:document-shown");
    // A text that needed neither library loads them too, for the texts that follow.
    if (libraries && !loaded) schedule(loadLibraries);
    onShown(pieces);
  }

  function step() {
    if (finished || stopped) return;
    // The libraries load once the first screen and its images have been
    // drawn, which their loading would delay.
    if (libraries) loadLibraries();
    pacer.startTask();
    const done = work(performance.now() + sizes.taskMs, true);
    pacer.endTask();
    // What waits for the whole document (the reading place, the contents,
    // the diagrams) runs after the frame that lays out and draws the last
    // pieces, not on top of it.
    if (done) schedule(finish);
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
    const stepLength = sizes.firstScreenStep ?? sizes.firstPieceLength;
    let length = 0;
    while (!renderer.done && length < sizes.firstPieceLength) {
      if (!renderNextPiece(Math.min(stepLength, sizes.firstPieceLength - length))) break;
      length += pieces[pieces.length - 1].length;
      if (!unchanged) while (shown < pieces.length) showNextPiece();
      if (renderer.held) break;
      if (!unchanged && (columnFull() || localImageLoading())) break;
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
    if (!unchanged) markFirstScreen();
    const allShown = unchanged ? comparison.atEnd : shown === pieces.length;
    if (renderer.done && allShown) finish();
    else schedule(step);
  }

  begin();

  return {
    // Nothing more goes into the column and nothing runs for the whole
    // document: the newer text's render takes the column from here.
    stop() {
      stopped = true;
    },
    get shownPieces() {
      if (unchanged) return previousPieces;
      const whole = pieces.slice(0, shown);
      return keptOfNext ? [...whole, pieces[shown].slice(0, keptOfNext)] : whole;
    },
  };
}
