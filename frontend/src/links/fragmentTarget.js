// The element a "#fragment" link points at. Heading ids are percent-encoded
// (安装 has the id %E5%AE%89%E8%A3%85); a Markdown link carries the encoded
// form, a raw HTML link may carry the plain text, and a hand-written encoded
// link may use lower-case hex digits: each spelling is tried in turn.
export function fragmentIds(fragment) {
  const ids = [fragment];
  let decoded = null;
  try {
    decoded = decodeURIComponent(fragment);
  } catch {
    // A malformed escape: only the text as written can match.
  }
  if (decoded !== null) ids.push(decoded, encodeURIComponent(decoded));
  return [...new Set(ids)].filter((id) => id !== "");
}

export function elementForFragment(fragment, root = document) {
  for (const id of fragmentIds(fragment)) {
    const element = root.getElementById(id);
    if (element) return element;
  }
  return null;
}
