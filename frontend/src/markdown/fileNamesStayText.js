// The link finder takes any bare name with a known top-level domain for a web
// address, and ".md" is one: "README.md" would become http://README.md/. A
// bare name ending in a document extension is a file name, so it stays text.
// Addresses with a scheme or "www." and e-mail addresses are kept, and so are
// other bare host names.
const DOCUMENT_EXTENSION = /\.(md|markdown)$/i;

function isFileName(match) {
  if (match.schema !== "" || /^www\./i.test(match.raw)) return false;
  const host = match.raw.split(/[/?#:]/, 1)[0];
  return DOCUMENT_EXTENSION.test(host);
}

export function keepFileNamesAsText(md) {
  const linkify = md.linkify;
  const match = linkify.match.bind(linkify);
  // The core rule asks test() first and then walks match(): a text whose
  // only finds are file names must give an empty list, never null, and
  // stays one text piece.
  linkify.match = (text) => (match(text) ?? []).filter((found) => !isFileName(found));
}
