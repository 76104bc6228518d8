// The two steps of markdown-it's parse that go over the whole text before
// its first block is read: the normalisation of line ends and NUL
// characters, and the block state's table of lines. Both give what
// markdown-it's own give, with far less work on a long text (a 50 MB text
// took a second in them before its first screen): the text is only
// rewritten when it holds what is rewritten, and the table finds each line's
// end with a search instead of a look at every character.

// What markdown-it's "normalize" core rule makes of `text`.
export function normalizeText(text) {
  let normal = text;
  if (normal.includes("\r")) normal = normal.replace(/\r\n?/g, "\n");
  if (normal.includes("\0")) normal = normal.replace(/\0/g, "\uFFFD");
  return normal;
}

// The number of lines of `src` that end in a line end, and one more.
function linesAtMost(src) {
  let count = 1;
  for (let at = src.indexOf("\n"); at >= 0; at = src.indexOf("\n", at + 1)) count++;
  return count;
}

// markdown-it's block state for the normalised text `src`, as its
// constructor builds it, but with its line table in typed arrays: markdown-it
// and its plug-ins only read and write their entries by index.
export function createBlockState(md, src, env, tokens) {
  const state = new md.block.State("", md, env, tokens);
  // One entry more, for the one past the last line.
  const size = linesAtMost(src) + 1;
  const bMarks = new Int32Array(size);
  const eMarks = new Int32Array(size);
  const tShift = new Int32Array(size);
  const sCount = new Int32Array(size);
  const bsCount = new Int32Array(size);
  const length = src.length;
  let line = 0;
  let start = 0;
  while (start < length) {
    // The indent: spaces and tabs, a tab to the next multiple of four columns.
    let at = start;
    let columns = 0;
    for (; at < length; at++) {
      const code = src.charCodeAt(at);
      if (code === 0x20) columns++;
      else if (code === 0x09) columns += 4 - (columns % 4);
      else break;
    }
    // A last line of nothing but indent, with no line end, is no line.
    if (at === length) break;
    let end = src.indexOf("\n", at);
    if (end < 0) end = length;
    bMarks[line] = start;
    eMarks[line] = end;
    tShift[line] = at - start;
    sCount[line] = columns;
    line++;
    start = end + 1;
  }
  // The entry past the last line that markdown-it's rules rely on.
  bMarks[line] = length;
  eMarks[line] = length;
  const table = (array) => array.subarray(0, line + 1);
  Object.assign(state, {
    src,
    bMarks: table(bMarks),
    eMarks: table(eMarks),
    tShift: table(tShift),
    sCount: table(sCount),
    bsCount: table(bsCount),
    lineMax: line,
  });
  return state;
}
