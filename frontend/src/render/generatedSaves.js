// Generated documents and the saves made to them, for checking the column's
// renders against the whole render: each document is a list of blocks,
// joined by blank lines, drawn from a table of snippets that stress the
// places where a render is cut into pieces or kept across saves. A case is
// three documents: the one first shown, then two saves of it.

// A small seeded generator (mulberry32): the same seed, the same cases.
export function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const pick = (random, list) => list[Math.floor(random() * list.length)];

// Block snippets, each a function of a number that varies its text. More
// syntaxes go in as further rows.
export const SNIPPETS = [
  (n) => `Some *text* ${n} and [a link](https://a.org/${n}).`,
  (n) => `A line ${n}\nand its next line with \`code\`.`,
  () => "## Same",
  (n) => `# Title ${n % 3}`,
  (n) => `Setext ${n}\n===`,
  () => "***",
  (n) => `<div class="box">\n\ninside ${n}\n\n</div>`,
  () => "<div>",
  () => "</div> after a stray close",
  () => "<details>\n<summary>more</summary>",
  (n) => `a <b>bold ${n}`,
  (n) => `<!-- closed ${n} -->`,
  (n) => `<!-- left open ${n}`,
  () => "<?php echo 1;",
  () => "<![CDATA[ data",
  () => "<!X declaration",
  () => "<script>let a = 1;",
  () => "<iframe>",
  () => "<style",
  () => "<div",
  () => "<style>p { margin: 0 }</style>",
  (n) => `<pre>\n\nleading ${n}\n</pre>`,
  (n) => `<textarea>\n\nleading ${n}</textarea>`,
  (n) => `<pre>\nleft open ${n}`,
  (n) => "```js\nlet a = " + n + ";\n```",
  (n) => "```\nfence left open " + n,
  () => "```mermaid\nA-->B\n```",
  (n) => `    indented ${n}`,
  (n) => `- one ${n}\n- two\n\n  loose`,
  (n) => `1. first ${n}\n2. second`,
  (n) => `> quoted ${n}\n> more`,
  (n) => `| a | b |\n|---|---|\n| ${n} | y |`,
  (n) => `$$\nx^${n % 10}\n$$`,
  (n) => `[r${n % 4}]: https://r.org/${n}`,
  (n) => `[see][r${n % 4}] and [r${(n + 1) % 4}]`,
];

// A paragraph of some 2 KB, for documents long enough for the app's sizes.
const filler = (n) => `Filler ${n}: ${"some prose ".repeat(180)}`;

function snippet(random, long) {
  const n = Math.floor(random() * 1000);
  if (long && random() < 0.5) return filler(n);
  return pick(random, SNIPPETS)(n);
}

// Where an edit goes: the start, the middle, the end or anywhere.
function position(random, length) {
  return pick(random, [0, Math.floor(length / 2), length, Math.floor(random() * (length + 1))]);
}

const CHARACTERS = ["a", " ", "\n", "\n\n", "<", ">", "`", "*", "-", "|", "$", "#"];

// One character put in, taken out or replaced in one of the blocks.
function changeCharacter(random, blocks) {
  if (!blocks.length) return [snippet(random, false)];
  const at = Math.min(position(random, blocks.length), blocks.length - 1);
  const block = blocks[at];
  const i = position(random, block.length);
  const kind = Math.floor(random() * 3);
  const put = kind === 1 ? "" : pick(random, CHARACTERS);
  const changed = block.slice(0, i) + put + block.slice(kind === 0 ? i : i + 1);
  return [...blocks.slice(0, at), changed, ...blocks.slice(at + 1)];
}

// A save: a block put in, taken out or replaced, or a character changed.
function edit(random, blocks, long) {
  const at = position(random, blocks.length);
  switch (Math.floor(random() * 4)) {
    case 0:
      return [...blocks.slice(0, at), snippet(random, long), ...blocks.slice(at)];
    case 1:
      return blocks.length ? [...blocks.slice(0, at), ...blocks.slice(at + 1)] : blocks;
    case 2:
      return [...blocks.slice(0, at), snippet(random, long), ...blocks.slice(at + 1)];
  }
  return changeCharacter(random, blocks);
}

// The case of `seed`: a document of a few blocks (`long`: many, half of
// them long paragraphs) and two saves of it.
export function generateCase(seed, { long = false } = {}) {
  const random = seededRandom(seed);
  const count = long ? 16 + Math.floor(random() * 16) : 1 + Math.floor(random() * 12);
  const shown = Array.from({ length: count }, () => snippet(random, long));
  const first = edit(random, shown, long);
  const second = edit(random, first, long);
  return [shown, first, second];
}

export const textOf = (blocks) => blocks.join("\n\n") + "\n";

// A smaller case that still `fails`: blocks dropped one at a time, first
// from all the documents that share them, then from any one of them; then
// blocks cut to half their length; while it fails and within `attempts`.
export function shrinkCase(documents, fails, attempts = 400) {
  let current = documents;
  const tryCase = (candidate) => {
    if (attempts-- <= 0 || !fails(candidate)) return false;
    current = candidate;
    return true;
  };
  const withDocument = (d, blocks) => current.map((doc, i) => (i === d ? blocks : doc));
  let smaller = true;
  while (smaller && attempts > 0) {
    smaller = false;
    for (const block of new Set(current.flat())) {
      const without = current.map((doc) => doc.filter((text) => text !== block));
      if (tryCase(without)) smaller = true;
    }
    for (let d = 0; d < current.length; d++) {
      for (let b = current[d].length - 1; b >= 0; b--) {
        const blocks = current[d].filter((_, i) => i !== b);
        if (tryCase(withDocument(d, blocks))) smaller = true;
      }
    }
    for (const block of new Set(current.flat())) {
      if (block.length < 2) continue;
      const half = block.slice(0, block.length >> 1);
      if (tryCase(current.map((doc) => doc.map((text) => (text === block ? half : text))))) {
        smaller = true;
      }
    }
  }
  return current;
}
