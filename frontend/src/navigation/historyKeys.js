// Alt+Left and Alt+Right go back and forward, except while the reader types
// in a field, where the keys belong to the field.
function isTyping(target) {
  if (!(target instanceof Element)) return false;
  return target.closest("input, textarea, select, [contenteditable]:not([contenteditable='false'])")
    ? true
    : false;
}

export function historyStepForKey(event) {
  if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return 0;
  if (isTyping(event.target)) return 0;
  if (event.key === "ArrowLeft") return -1;
  if (event.key === "ArrowRight") return 1;
  return 0;
}

export function followHistoryKeys(root, go) {
  root.addEventListener("keydown", (event) => {
    const step = historyStepForKey(event);
    if (step === 0 || event.defaultPrevented) return;
    event.preventDefault();
    go(step);
  });
}
