// Cleans the rendered HTML: whatever can run script goes, every other piece of
// the document's markup (raw HTML included) stays.
import createDOMPurify from "dompurify";

const HEADING = /^H[1-6]$/;

function createSanitizer(window) {
  // An instance of our own: Mermaid adds and removes hooks on the shared one.
  const purify = createDOMPurify(window);

  // DOMPurify drops ids that shadow document properties ("images", "links",
  // "title"…) to stop DOM clobbering. Heading ids come from heading text and a
  // heading element never becomes a property of document, so they are kept.
  purify.addHook("uponSanitizeAttribute", (node, data) => {
    if (data.attrName === "id" && HEADING.test(node.nodeName)) data.forceKeepAttr = true;
  });

  // Sets the configuration that isValidAttribute reads.
  purify.sanitize("", fragmentConfig);
  return purify;
}

const config = {
  // texmath wraps formulas in these elements.
  ADD_TAGS: ["eq", "eqn"],
  // Links made by the renderer ask for a new window.
  ADD_ATTR: ["target"],
  // Keeps raw HTML that opens the document (a leading <style>, for one).
  FORCE_BODY: true,
};

// The cleaned nodes themselves, ready to be moved into the page: the markup is
// parsed once, and never serialised and parsed again.
const fragmentConfig = { ...config, RETURN_DOM_FRAGMENT: true };

let sanitizer = null;

// Made on first use, once the page's window exists.
function theSanitizer() {
  sanitizer ??= createSanitizer(window);
  return sanitizer;
}

export function sanitizeHtml(html) {
  return theSanitizer().sanitize(html, config);
}

// Attribute values that the sanitiser would change or drop whatever the
// attribute: a value with white space at either end (trimmed), or one that
// could end a comment or a style or title element. Literal quotes only ever
// delimit values in the renderer's markup, since all text is escaped.
const CHANGED_VALUE =
  /\s[^\s"=<>]+="\s|\s"|--!?(?:>|&gt;)|\](?:>|&gt;)|&lt;\/(?:style|title|textarea)/i;
// The renderer's attributes that hold an address: links and images.
const ADDRESS = /\s(href|src)="([^"]*)"/g;
const TAG_NAME = /[a-z][a-z0-9-]*/iy;
const ESCAPED = /&(amp|lt|gt|quot);/g;
const UNESCAPED = { amp: "&", lt: "<", gt: ">", quot: '"' };

// Whether the sanitiser would leave markup written by markdown-it and its
// plug-ins alone. Their elements and constant attributes are all allowed (a
// table of documents in the tests holds this); what a document can change is
// text, which is escaped, and attribute values, checked here.
export function sanitizerLeavesAlone(html) {
  const purify = theSanitizer();
  if (CHANGED_VALUE.test(html)) return false;
  for (const found of html.matchAll(ADDRESS)) {
    const [, name, escaped] = found;
    TAG_NAME.lastIndex = html.lastIndexOf("<", found.index) + 1;
    const tag = TAG_NAME.exec(html)?.[0] ?? "";
    const value = escaped.replace(ESCAPED, (_, entity) => UNESCAPED[entity]);
    if (!purify.isValidAttribute(tag, name, value)) return false;
  }
  return true;
}

// Parses markup as the sanitiser does, into nodes owned by a document of
// their own.
function parseAsSanitizerDoes(html) {
  const body = new DOMParser().parseFromString(`<remove></remove>${html}`, "text/html").body;
  body.firstChild.remove();
  const fragment = body.ownerDocument.createDocumentFragment();
  while (body.firstChild) fragment.appendChild(body.firstChild);
  return fragment;
}

// `rawHtml`: whether the markup holds the document's own HTML. Without any,
// the markup is only parsed when the sanitiser would change nothing in it.
export function sanitizeToFragment(html, { rawHtml = true } = {}) {
  if (!rawHtml && sanitizerLeavesAlone(html)) return parseAsSanitizerDoes(html);
  return theSanitizer().sanitize(html, fragmentConfig);
}
