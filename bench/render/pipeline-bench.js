// Times the page's render pipeline phase by phase inside the running app.
// The libraries are imported by the same files that the pipeline resolves, so
// the bundle holds one instance of each and the timers below wrap the real calls.
import MarkdownIt from "../../frontend/node_modules/markdown-it/index.mjs";
import hljs from "../../frontend/node_modules/highlight.js/es/index.js";
import katex from "../../frontend/node_modules/katex/dist/katex.mjs";
import { createRenderer } from "../../frontend/src/markdown/createRenderer.js";
import { loadAllLibraries } from "../../frontend/src/markdown/codeAndMathLibraries.js";
import { sanitizeHtml, sanitizeToFragment } from "../../frontend/src/markdown/sanitizeHtml.js";
import { createPieceRenderer } from "../../frontend/src/markdown/pieceRenderer.js";
import { DEFAULT_SIZES } from "../../frontend/src/render/columnRender.js";

function addTimer(object, name, clock) {
  const original = object[name];
  object[name] = function timed(...args) {
    const start = performance.now();
    try {
      return original.apply(this, args);
    } finally {
      clock.ms += performance.now() - start;
      clock.calls += 1;
    }
  };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The page's own path: pieces of the page's length, each parsed and
// rendered, cleaned into nodes (only parsed when the cleaning would change
// nothing), moved into the column and laid out.
function inPieces(renderer, source, column) {
  const times = {
    piecesRender: 0,
    piecesCleaning: 0,
    piecesDom: 0,
    longestPiece: 0,
  };
  let start;
  const env = {};
  const pieces = createPieceRenderer(renderer, source, env);
  let count = 0;
  while (!pieces.done) {
    const pieceStart = performance.now();
    const html = pieces.next(DEFAULT_SIZES.pieceLength);
    start = performance.now();
    times.piecesRender += start - pieceStart;
    const fragment = sanitizeToFragment(html, { rawHtml: pieces.rawHtmlInLastPiece });
    const cleaned = performance.now();
    times.piecesCleaning += cleaned - start;
    column.append(fragment);
    void column.offsetHeight;
    const end = performance.now();
    times.piecesDom += end - cleaned;
    times.longestPiece = Math.max(times.longestPiece, end - pieceStart);
    count++;
  }
  times.pieces = count;
  times.pieceKb = DEFAULT_SIZES.pieceLength / 1024;
  column.innerHTML = "";
  void column.offsetHeight;
  return times;
}

export async function run(source, rounds) {
  await loadAllLibraries();
  // Under WebDriver every console message goes to standard output; the link
  // rule writes one per link, which normal use never pays for.
  console.info = () => {};
  const highlighting = { ms: 0, calls: 0 };
  const math = { ms: 0, calls: 0 };
  addTimer(hljs, "highlight", highlighting);
  addTimer(katex, "renderToString", math);

  const plain = new MarkdownIt({
    html: true,
    linkify: true,
    typographer: true,
  });
  const renderer = createRenderer();
  const column = document.querySelector(".markdown-body");
  const samples = {
    floor: [],
    render: [],
    highlighting: [],
    math: [],
    sanitising: [],
    dom: [],
  };
  let calls = null;

  for (let round = 0; round <= rounds; round++) {
    let start = performance.now();
    plain.render(source, {});
    const floor = performance.now() - start;

    highlighting.ms = highlighting.calls = math.ms = math.calls = 0;
    start = performance.now();
    const html = renderer.render(source, {});
    const render = performance.now() - start;

    start = performance.now();
    const clean = sanitizeHtml(html);
    const sanitising = performance.now() - start;

    start = performance.now();
    column.innerHTML = clean;
    void column.offsetHeight; // style and layout of the new content
    const dom = performance.now() - start;
    column.innerHTML = "";
    void column.offsetHeight;

    if (round === 0) continue; // warm-up
    samples.floor.push(floor);
    samples.render.push(render);
    samples.highlighting.push(highlighting.ms);
    samples.math.push(math.ms);
    samples.sanitising.push(sanitising);
    samples.dom.push(dom);
    calls = {
      highlight: highlighting.calls,
      math: math.calls,
      bytes: html.length,
    };
    Object.entries(inPieces(renderer, source, column)).forEach(([name, ms]) =>
      (samples[name] ??= []).push(ms),
    );
  }
  return {
    medians: Object.fromEntries(Object.entries(samples).map(([k, v]) => [k, median(v)])),
    calls,
  };
}
