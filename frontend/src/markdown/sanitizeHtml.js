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

export function sanitizeHtml(html) {
  sanitizer ??= createSanitizer(window);
  return sanitizer.sanitize(html, config);
}

export function sanitizeToFragment(html) {
  sanitizer ??= createSanitizer(window);
  return sanitizer.sanitize(html, fragmentConfig);
}
