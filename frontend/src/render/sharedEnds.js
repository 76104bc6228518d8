// How long two texts stay the same from their start or from their end. A
// text may come in pieces; long stretches are compared a chunk at a time,
// which the engine does natively, and only the chunk that differs a
// character at a time.
const CHUNK = 4096;

// The length of the longest common start of `a` and `b`.
export function sharedStartLength(a, b) {
  const most = Math.min(a.length, b.length);
  let same = 0;
  while (same < most) {
    const n = Math.min(CHUNK, most - same);
    if (a.slice(same, same + n) !== b.slice(same, same + n)) break;
    same += n;
  }
  while (same < most && a.charCodeAt(same) === b.charCodeAt(same)) same++;
  return same;
}

// The length of the longest common end of the texts that the pieces `a`
// and `b` make when joined.
export function sharedEndLength(a, b) {
  let i = a.length;
  let j = b.length;
  let x = 0; // where the part of a[i] not yet compared ends
  let y = 0;
  let same = 0;
  for (;;) {
    while (x === 0 && i > 0) x = a[--i].length;
    while (y === 0 && j > 0) y = b[--j].length;
    if (x === 0 || y === 0) return same;
    const n = Math.min(CHUNK, x, y);
    if (a[i].slice(x - n, x) !== b[j].slice(y - n, y)) {
      let k = 0;
      while (a[i].charCodeAt(x - 1 - k) === b[j].charCodeAt(y - 1 - k)) k++;
      return same + k;
    }
    same += n;
    x -= n;
    y -= n;
  }
}

// Whether a render of `source` after one of `previous` should keep the
// column's nodes after the change as well as before it: the texts end the
// same way for at least `tailSource` characters, and what lies between their
// common start and end is at most `changedSource` long. `previous` is null
// when the column does not show all of that text.
export function endWorthKeeping(previous, source, { tailSource, changedSource }) {
  if (previous === null) return false;
  const start = sharedStartLength(previous, source);
  if (start === source.length && start === previous.length) return false;
  const most = Math.min(previous.length, source.length) - start;
  const end = Math.min(sharedEndLength([previous], [source]), most);
  return end >= tailSource && source.length - start - end <= changedSource;
}
