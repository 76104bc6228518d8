// What a click on a link of the document asks for, read from the address as
// written in the document (not the one the page resolved against its own origin).
const SCHEME = /^([A-Za-z][A-Za-z0-9+.-]*):/;
const WEB_SCHEMES = new Set(["http", "https", "mailto"]);

// { kind: "fragment", fragment } scrolls within the document;
// { kind: "web" } goes to the browser as it always has;
// { kind: "host", address } asks the host to resolve a file address;
// { kind: "none" } does nothing.
export function linkKind(href) {
  if (href === null || href.trim() === "") return { kind: "none" };
  const address = href.trim();
  if (address.startsWith("#")) return { kind: "fragment", fragment: address.slice(1) };
  const scheme = SCHEME.exec(address)?.[1].toLowerCase();
  if (scheme && WEB_SCHEMES.has(scheme)) return { kind: "web" };
  return { kind: "host", address };
}

// The fragment of an address, "" when it has none.
export function fragmentOf(address) {
  const at = address.indexOf("#");
  return at < 0 ? "" : address.slice(at + 1);
}
