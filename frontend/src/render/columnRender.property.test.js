// Generated documents and saves (generatedSaves.js), rendered whole, piece by
// piece and through saves into the same column: the column must always hold
// the nodes of the whole render. A longer run:
//   MORVEL_PROPERTY_CASES=5000 npx vitest run src/render/columnRender.property.test.js
// and one case again: MORVEL_PROPERTY_SEED=<seed> MORVEL_PROPERTY_CASES=1.
import { afterAll, beforeEach, describe, expect, test, vi } from "vitest";
import { createRenderer } from "../markdown/createRenderer.js";
import { sanitizeToFragment } from "../markdown/sanitizeHtml.js";
import { DEFAULT_SIZES } from "./columnRender.js";
import { createColumnSession } from "./columnSession.js";
import { generateCase, shrinkCase, textOf } from "./generatedSaves.js";

const CASES = Number(process.env.MORVEL_PROPERTY_CASES ?? 300);
const FIRST_SEED = Number(process.env.MORVEL_PROPERTY_SEED ?? 1);

// Scaled down, so that the kept start and the kept end both run on texts of
// a few blocks; the app's own sizes on documents long enough for them.
const scaled = {
  ...DEFAULT_SIZES,
  firstScreenStep: 64,
  firstPieceLength: 256,
  pieceLength: 384,
  parseLines: 4,
  taskMs: 0,
  tailSource: 24,
  changedSource: 2000,
  changedHtml: 8000,
};
const smallest = {
  ...scaled,
  firstScreenStep: 1,
  firstPieceLength: 1,
  pieceLength: 1,
  parseLines: 1,
  tailSource: 1,
};
const sizeSets = [
  { name: "scaled-down sizes", sizes: scaled, share: 0.5, long: false },
  { name: "the smallest pieces", sizes: smallest, share: 0.38, long: false },
  { name: "the app's sizes", sizes: DEFAULT_SIZES, share: 0.12, long: true },
];

let md;
beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  md = createRenderer();
});

// The reference is the whole cleaned HTML set as one string, as a page
// given the document at once holds it. It differs from the column in two
// harmless ways, compared away here: where the cleaning dropped an element
// between two texts, the column may hold the two texts as adjacent nodes (a
// piece is cleaned as one fragment), where the string parsed again gives
// one; and each parse drops the newline right after <pre> or <textarea>,
// so the string, parsed a second time, has lost one more than the column.
function canonical(root) {
  const copy = root.cloneNode(true);
  for (const element of copy.querySelectorAll("pre, textarea")) {
    const first = element.firstChild;
    if (first?.nodeType === Node.TEXT_NODE) first.data = first.data.replace(/^\n+/, "");
  }
  copy.normalize();
  return copy;
}

function wholeRender(source) {
  const nodes = document.createElement("div");
  nodes.append(sanitizeToFragment(md.render(source, {})));
  const column = document.createElement("div");
  column.innerHTML = nodes.innerHTML;
  return canonical(column);
}

// Where the two first differ, for the report.
function difference(shown, expected) {
  const a = shown.innerHTML;
  const b = expected.innerHTML;
  let at = 0;
  while (at < a.length && a[at] === b[at]) at++;
  const around = (html) => JSON.stringify(html.slice(Math.max(at - 60, 0), at + 60));
  return `column ${around(a)}\n  whole  ${around(b)}`;
}

function createQueue() {
  const queue = [];
  return {
    schedule: (step) => queue.push(step),
    runNext: () => queue.length && queue.shift()(),
    drain() {
      while (queue.length) queue.shift()();
    },
  };
}

// A session whose saves note whether they kept the column's start or end.
function watchedSession() {
  const session = createColumnSession({ column: document.createElement("div"), md });
  const kept = { start: false, end: false };
  const { cutBackTo, replaceBetween } = session;
  session.cutBackTo = (offset) => {
    const at = cutBackTo(offset);
    if (at > 0) kept.start = true;
    return at;
  };
  session.replaceBetween = (from, ...rest) => {
    kept.end = true;
    if (from.end > 0) kept.start = true;
    replaceBetween(from, ...rest);
  };
  return { session, kept };
}

function start(session, source, sizes) {
  const queue = createQueue();
  const shown = vi.fn();
  session.render(source, { schedule: queue.schedule, sizes, onShown: shown });
  return { queue, shown };
}

// The renders of one case; what first went wrong, or null. `tally` counts
// the saves that kept the column's start or end.
function checkCase(documents, sizes, tally = null) {
  const texts = documents.map(textOf);
  const problems = [];
  const wholes = new Map();
  const checkColumn = (what, session, source, shown) => {
    if (problems.length) return;
    if (shown.mock.calls.length !== 1)
      problems.push(`${what}: shown ${shown.mock.calls.length} times`);
    if (!wholes.has(source))
      wholes.set(source, { html: md.render(source, {}), nodes: wholeRender(source) });
    const { html, nodes: whole } = wholes.get(source);
    if (session.shownPieces.map((piece) => piece.html).join("") !== html) {
      problems.push(`${what}: the pieces are not the whole HTML`);
    }
    const column = canonical(session.column);
    if (!column.isEqualNode(whole)) problems.push(`${what}:\n  ${difference(column, whole)}`);
  };
  const error = vi.spyOn(console, "error").mockImplementation(() => {});
  try {
    // Piece by piece into an empty column (the first document below).
    for (const [i, source] of [...texts.entries()].slice(1)) {
      const { session } = watchedSession();
      const { queue, shown } = start(session, source, sizes);
      queue.drain();
      checkColumn(`document ${i} piece by piece`, session, source, shown);
    }
    // Two saves into the column that shows the first.
    const { session, kept } = watchedSession();
    for (const [i, source] of texts.entries()) {
      kept.start = kept.end = false;
      const { queue, shown } = start(session, source, sizes);
      queue.drain();
      checkColumn(i ? `save ${i}` : "document 0", session, source, shown);
      if (tally && i) {
        tally.saves++;
        if (kept.start) tally.keptStart++;
        if (kept.end) tally.keptEnd++;
      }
    }
    // The first save cut short by the second, one task in.
    {
      const { session } = watchedSession();
      start(session, texts[0], sizes).queue.drain();
      start(session, texts[1], sizes).queue.runNext();
      const { queue, shown } = start(session, texts[2], sizes);
      queue.drain();
      checkColumn("save 2 after save 1 cut short", session, texts[2], shown);
    }
    if (error.mock.calls.length) problems.push(`console.error: ${error.mock.calls[0][0]}`);
  } catch (thrown) {
    problems.push(`threw ${thrown?.stack ?? thrown}`);
  } finally {
    error.mockRestore();
  }
  return problems[0] ?? null;
}

vi.setConfig({ testTimeout: 600_000 });

const totals = [];
afterAll(() => {
  for (const line of totals) console.log(line);
});

describe("generated saves give the nodes of the whole render", () => {
  test.each(sizeSets.map((set, i) => [set.name, set, i]))("%s", async (name, set, index) => {
    const cases = Math.max(1, Math.round(CASES * set.share));
    const tally = { saves: 0, keptStart: 0, keptEnd: 0 };
    const failures = [];
    const began = performance.now();
    for (let n = 0; n < cases; n++) {
      // A long run gives the test runner its turn now and then, or it times out.
      if (n % 50 === 49) await new Promise((resolve) => setTimeout(resolve, 0));
      const seed = FIRST_SEED + index * 1_000_000 + n;
      const documents = generateCase(seed, { long: set.long });
      const problem = checkCase(documents, set.sizes, tally);
      if (!problem) continue;
      // Shrinking takes a while: the first few failures are enough to go on.
      if (failures.length >= 3) {
        failures.push(`seed ${seed}: ${problem.split("\n")[0]}`);
        continue;
      }
      const shrunk = shrinkCase(documents, (candidate) => checkCase(candidate, set.sizes) !== null);
      failures.push(
        `seed ${seed} (${name}): ${checkCase(shrunk, set.sizes)}\n` +
          `  documents: ${JSON.stringify(shrunk.map(textOf))}`,
      );
    }
    const seconds = ((performance.now() - began) / 1000).toFixed(1);
    totals.push(
      `${name}: ${cases} cases, ${tally.saves} saves, ${tally.keptStart} kept the start, ` +
        `${tally.keptEnd} the end, ${failures.length} failed, ${seconds} s`,
    );
    expect(failures.join("\n\n")).toBe("");
    // Else the cases would not test the kept nodes.
    if (cases >= 20) {
      expect(tally.keptStart).toBeGreaterThan(0);
      expect(tally.keptEnd).toBeGreaterThan(0);
    }
  });
});
