// Tailwind's reset gives every element and every ::before and ::after
// border-box sizing and solid zero-width borders. A rule that names every
// ::before and ::after makes WebKit resolve the two pseudo-element styles of
// every element in the page, which about doubles the style and layout time of
// a long document. Yet a pseudo-element exists only where a rule gives it
// content: the stylesheet's own rules (KaTeX's), the browser's (quotes, which
// the reset cannot change: they are inline and have no border), and the rules
// of a document that brings its own <style>. The reset's pseudo-element part
// therefore names the stylesheet's pseudo-elements, and all of them while the
// page marks the root as showing a document with style sheets of its own. (A
// :has() on the root would say the same, but WebKit then restyles the whole
// page for every piece the column receives.)
//
// :where() keeps each selector's specificity at that of a bare ::before, so
// the reset still loses to every rule it lost to before. A pseudo-element
// selector of a form this cannot narrow leaves the reset as it is.

import { DOCUMENT_STYLES_ATTRIBUTE } from "../src/render/documentStyles.js";

const RESET = ["*", "::before", "::after"];
const PSEUDO = /::?(before|after)\b/i;
const AT_END = /^(.*?)::?(before|after)$/i;

const DOCUMENT_STYLES = `:root[${DOCUMENT_STYLES_ATTRIBUTE}]`;

function isReset(rule) {
  const selectors = rule.selectors.map((s) => s.trim().replace(/^:(before|after)$/, "::$1"));
  return selectors.length === RESET.length && RESET.every((s) => selectors.includes(s));
}

// The element part of a selector: what stands before its pseudo-element, with
// "*" where it ends in a combinator.
function hostOf(element) {
  const host = element.trim();
  return /^$|[\s>+~]$/.test(element) ? `${host} *`.trim() : host;
}

// The pseudo-elements that the stylesheet's own rules name, as :where(host)
// selectors by kind; null when one of them has a form this does not narrow.
function pseudoElementsInUse(root, reset) {
  const hosts = { before: new Set(), after: new Set() };
  let narrowable = true;
  root.walkRules((rule) => {
    const inKeyframes = rule.parent?.type === "atrule" && /keyframes$/i.test(rule.parent.name);
    if (rule === reset || inKeyframes) return;
    for (const selector of rule.selectors) {
      if (!PSEUDO.test(selector)) continue;
      const match = AT_END.exec(selector.trim());
      if (match) hosts[match[2].toLowerCase()].add(hostOf(match[1]));
      else narrowable = false;
    }
  });
  return narrowable ? hosts : null;
}

export function scopeResetPseudoElements() {
  return {
    postcssPlugin: "scope-reset-pseudo-elements",
    OnceExit(root) {
      root.walkRules((reset) => {
        if (!isReset(reset)) return;
        const hosts = pseudoElementsInUse(root, reset);
        if (!hosts) return;
        const selectors = ["*"];
        for (const kind of ["before", "after"]) {
          for (const host of hosts[kind]) selectors.push(`:where(${host})::${kind}`);
          selectors.push(`:where(${DOCUMENT_STYLES}, ${DOCUMENT_STYLES} *)::${kind}`);
        }
        reset.selectors = selectors;
      });
    },
  };
}
scopeResetPseudoElements.postcss = true;
