// The documents the reader has gone through, with the place each was left
// at, for back and forward. Opening a document drops whatever lay ahead.
export function createDocumentHistory() {
  const entries = [];
  let index = -1;

  return {
    // A document was opened: it follows the current one.
    visit(path) {
      entries.splice(index + 1);
      entries.push({ path, scrollTop: 0 });
      index = entries.length - 1;
    },
    // Where the reader stands in the current document.
    remember(scrollTop) {
      if (index >= 0) entries[index].scrollTop = scrollTop;
    },
    // The entry `step` places away (-1 back, 1 forward), or null.
    peek(step) {
      return entries[index + step] ?? null;
    },
    // Makes that entry the current one, once it is on screen.
    move(step) {
      if (entries[index + step]) index += step;
    },
    current() {
      return entries[index] ?? null;
    },
  };
}
