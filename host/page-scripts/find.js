// The find bar's search in the page, run by the shell as the body of a
// function of `action` ("search", "step", "status", "finish") and `text`
// (the text to find, or "forward" / "back" for a step). Only the content
// column is searched, never the contents beside it. The matches are counted
// a slice at a time, so that a document of many megabytes answers at once
// and the page stays responsive; until the count is whole the answer says
// it is still counting. Every match is highlighted, the current one in a
// stronger colour, and it is also the selection, as a copy would want it
// (the page's styles give the selection that colour while the bar's entry
// has the keyboard). Nothing here marks the page itself: a mark that
// selectors read would restyle every element of a long document.
// The column changing under a search (a save) counts it again.
//
// Answers `{"current":n,"total":n,"counting":bool}`, current 0 when there is
// no match. The search lives on in the page between calls.
"use strict";
// The page's own names, which this script cannot import; a test checks
// them against the page's.
const CONTENT_COLUMN_SELECTOR = ".markdown-body";
const MATCH_HIGHLIGHT = "morvel-find-match";
const CURRENT_HIGHLIGHT = "morvel-find-current";

// Text the reader does not read as the document's: the headings' hidden
// permalinks, the formulas' MathML twins, sheets and scripts.
const NOT_READ = ".header-anchor, .katex-mathml, script, style, template, noscript, [hidden]";
// Elements that flow within a line: a match may run across them. Any other
// element ends a line of text, and no match runs across its edge.
const INLINE = new Set(
  (
    "a abbr b bdi bdo cite code data del dfn em font i ins kbd mark q s samp small span " +
    "strong sub sup time tspan u var"
  ).split(" "),
);
// Work per slice of the count, between which the page draws and answers.
const SLICE_MS = 25;
// A change to the column counts again once the column has been still this long.
const RECOUNT_AFTER_MS = 400;

function escapedForPattern(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

// The stretches of `block`'s text that a match may span: consecutive text
// nodes under the same line-making element. Each is `{ nodes, starts, text }`.
function linesOf(block) {
  const lines = [];
  let line = null;
  let owner = null;
  const flush = () => {
    if (line) lines.push(line);
    line = null;
    owner = null;
  };
  const walker = document.createTreeWalker(block, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
    acceptNode(node) {
      if (node.nodeType === Node.TEXT_NODE) return NodeFilter.FILTER_ACCEPT;
      if (node.matches(NOT_READ)) return NodeFilter.FILTER_REJECT;
      return node.localName === "br" ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP;
    },
  });
  if (block.matches(NOT_READ)) return lines;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.nodeType !== Node.TEXT_NODE) {
      flush(); // a line break
      continue;
    }
    let lineOwner = node.parentNode;
    while (lineOwner !== block && INLINE.has(lineOwner.localName)) {
      lineOwner = lineOwner.parentNode;
    }
    if (lineOwner !== owner) {
      flush();
      owner = lineOwner;
      line = { nodes: [], starts: [], text: "" };
    }
    line.nodes.push(node);
    line.starts.push(line.text.length);
    line.text += node.data;
  }
  flush();
  return lines;
}

// The matches of `pattern` (global) in `block`, in document order, as
// `{ startContainer, startOffset, endContainer, endOffset }`.
function matchesIn(block, pattern) {
  const found = [];
  for (const { nodes, starts, text } of linesOf(block)) {
    pattern.lastIndex = 0;
    let node = 0;
    // The text node holding `offset` of the line, from `node` on (the
    // offsets asked for only grow); an end goes in the node before.
    const at = (offset, isEnd) => {
      while (
        node + 1 < nodes.length &&
        (isEnd ? starts[node + 1] < offset : starts[node + 1] <= offset)
      )
        node++;
      return [nodes[node], offset - starts[node]];
    };
    for (let match = pattern.exec(text); match; match = pattern.exec(text)) {
      if (match[0] === "") break;
      const [startContainer, startOffset] = at(match.index, false);
      const [endContainer, endOffset] = at(match.index + match[0].length, true);
      found.push({ startContainer, startOffset, endContainer, endOffset });
    }
  }
  return found;
}

function createFinder() {
  const highlights = typeof CSS !== "undefined" && CSS.highlights ? CSS.highlights : null;
  let pattern = null;
  let column = null;
  let blocks = [];
  let nextBlock = 0;
  let matches = [];
  let current = -1;
  let counting = false;
  let sliceTimer = 0;
  let recountTimer = 0;
  let shown = null; // the highlights: { all, current }
  const observer = new MutationObserver(() => {
    clearTimeout(recountTimer);
    recountTimer = setTimeout(recount, RECOUNT_AFTER_MS);
  });

  function paint() {
    if (!highlights) return;
    shown = { all: new Highlight(), current: new Highlight() };
    shown.current.priority = 1;
    highlights.set(MATCH_HIGHLIGHT, shown.all);
    highlights.set(CURRENT_HIGHLIGHT, shown.current);
  }

  function unpaint() {
    if (!highlights) return;
    highlights.delete(MATCH_HIGHLIGHT);
    highlights.delete(CURRENT_HIGHLIGHT);
    shown = null;
  }

  function found(match) {
    const range = typeof StaticRange === "function" ? new StaticRange(match) : match;
    matches.push(range);
    if (shown && matches.length - 1 !== current) shown.all.add(range);
  }

  // Counts on from the next block until `deadline` or until `enough()`.
  function countOn(deadline, enough = () => false) {
    while (nextBlock < blocks.length) {
      const block = blocks[nextBlock++];
      if (!block.isConnected) continue;
      pattern.lastIndex = 0;
      // Most blocks hold no match: their whole text says so at once.
      if (!pattern.test(block.textContent)) continue;
      for (const match of matchesIn(block, pattern)) found(match);
      if (enough() || performance.now() >= deadline) break;
    }
    counting = nextBlock < blocks.length;
    if (!counting) clearTimeout(sliceTimer);
  }

  function countInSlices() {
    sliceTimer = setTimeout(() => {
      countOn(performance.now() + SLICE_MS);
      if (current < 0 && matches.length > 0) select(0);
      if (counting) countInSlices();
    }, 0);
  }

  // Scrolls the column, and a code block that scrolls sideways, so that the
  // match stands in view.
  function reveal(match) {
    if (!match.startContainer.isConnected || !match.endContainer.isConnected) return;
    const range = document.createRange();
    range.setStart(match.startContainer, match.startOffset);
    range.setEnd(match.endContainer, match.endOffset);
    let box = range.getBoundingClientRect();
    for (let scroller = match.startContainer.parentElement; scroller && scroller !== column;) {
      if (scroller.scrollWidth > scroller.clientWidth) {
        const edges = scroller.getBoundingClientRect();
        if (box.left < edges.left || box.right > edges.right) {
          scroller.scrollLeft += box.left - edges.left - (edges.width - box.width) / 2;
          box = range.getBoundingClientRect();
        }
      }
      scroller = scroller.parentElement;
    }
    const edges = column.getBoundingClientRect();
    if (box.top < edges.top || box.bottom > edges.bottom) {
      column.scrollTop += box.top - edges.top - (edges.height - box.height) / 2;
    }
  }

  function markCurrent(index) {
    if (shown) {
      if (current >= 0 && current < matches.length) shown.all.add(matches[current]);
      shown.current.clear();
    }
    current = index;
    if (index < 0) return;
    const match = matches[index];
    if (shown) {
      shown.all.delete(match);
      shown.current.add(match);
    }
  }

  function select(index) {
    markCurrent(index);
    const match = matches[index];
    if (!match.startContainer.isConnected) return;
    getSelection().setBaseAndExtent(
      match.startContainer,
      match.startOffset,
      match.endContainer,
      match.endOffset,
    );
    reveal(match);
  }

  function stopCounting() {
    clearTimeout(sliceTimer);
    clearTimeout(recountTimer);
    observer.disconnect();
    counting = false;
  }

  // A new count of the pattern over the column from its start.
  function startCount() {
    stopCounting();
    unpaint();
    paint();
    blocks = Array.from(column.children);
    nextBlock = 0;
    matches = [];
    current = -1;
    observer.observe(column, { childList: true, subtree: true, characterData: true });
  }

  // The column changed: the count starts again, and the current match stays
  // the same in number, without moving the view.
  function recount() {
    if (!pattern) return;
    const kept = current;
    startCount();
    countOn(performance.now() + SLICE_MS, () => matches.length > kept);
    if (kept >= 0 && matches.length > 0) markCurrent(Math.min(kept, matches.length - 1));
    if (counting) countInSlices();
  }

  function status() {
    return { current: current + 1, total: matches.length, counting };
  }

  const finder = {
    search(text) {
      finder.finish();
      column = document.querySelector(CONTENT_COLUMN_SELECTOR);
      if (!text || !column) return status();
      pattern = new RegExp(escapedForPattern(text), "gi");
      startCount();
      countOn(performance.now() + SLICE_MS, () => matches.length > 0);
      if (matches.length > 0) select(0);
      // The rest of the first slice's time counts on at once: a document of
      // a few pages is counted whole in this call.
      if (counting) countOn(performance.now() + SLICE_MS);
      if (counting) countInSlices();
      return status();
    },

    // Next or previous, wrapping at the ends; while the count goes on, the
    // next match is looked for at once, and a step back from the first
    // counts to the end for the last.
    step(direction) {
      if (!pattern) return status();
      const forward = direction !== "back";
      if (forward && current + 1 >= matches.length && counting) {
        countOn(Infinity, () => matches.length > current + 1);
      } else if (!forward && current <= 0 && counting) {
        countOn(Infinity);
      }
      if (matches.length === 0) return status();
      if (forward) select(current + 1 < matches.length ? current + 1 : 0);
      else select(current > 0 ? current - 1 : matches.length - 1);
      return status();
    },

    status,

    // The bar closed or emptied: the highlights go, the selection stays.
    finish() {
      stopCounting();
      unpaint();
      pattern = null;
      blocks = [];
      matches = [];
      current = -1;
      return status();
    },
  };
  return finder;
}

const FINDER = Symbol.for("morvel.find");
window[FINDER] ??= createFinder();
return JSON.stringify(window[FINDER][action](text));
