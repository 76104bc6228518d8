// The page's font stacks (font-stacks.css) open with families of other
// systems: SF, Segoe UI, Menlo and the like. WebKitGTK asks fontconfig for an
// absent family once for every size, weight and style the page uses, and each
// refusal costs it 2–3 ms of alias checks: some 17 ms for each new face of the
// column's stack, most of the first screen's styling. At start-up the page
// asks the engine once which of the leading families it refuses, and drops
// them. A refused family never chooses a font, so the fonts stay the same.
//
// The probe itself holds the page for some 30 ms at every start, since each
// refusal costs what a face does. So the page remembers its verdict (in the
// web view's local storage, with the families it was given) and a later
// start trims by it at once; the engine is asked again once the document is
// on screen, and a changed verdict (a font installed or removed meanwhile)
// sets the stacks anew and is remembered.

import { whenRendered } from "../navigation/afterRender.js";

const FONT_STACKS = ["--morvel-font-column", "--morvel-font-sans", "--morvel-font-mono"];

// Families the engine always resolves; nothing after one of them is tried
// for the text's own font.
const GENERIC_FAMILIES = new Set(["serif", "sans-serif", "monospace", "cursive", "fantasy"]);

// The families of a font-family value, as written (quotes kept).
export function familiesOf(stack) {
  const families = [];
  let current = "";
  let quote = null;
  for (const character of stack) {
    if (quote) {
      if (character === quote) quote = null;
    } else if (character === '"' || character === "'") {
      quote = character;
    } else if (character === ",") {
      families.push(current.trim());
      current = "";
      continue;
    }
    current += character;
  }
  if (current.trim()) families.push(current.trim());
  return families.filter(Boolean);
}

function isGeneric(family) {
  return GENERIC_FAMILIES.has(family.toLowerCase());
}

// The families tried before the first generic one: those the engine looks up
// for every face. Those after it serve only characters the fonts lack.
export function leadingFamilies(families) {
  const generic = families.findIndex(isGeneric);
  return generic < 0 ? families : families.slice(0, generic);
}

// The stack without the leading families in `refused`; the rest as it was.
export function withoutRefused(families, refused) {
  const leading = leadingFamilies(families).length;
  return families.filter((family, index) => index >= leading || !refused.has(family));
}

// Which of `families` the engine refuses. A family it takes draws a probe
// text in its own font ahead of both fallbacks; a refused one leaves each
// probe exactly as wide as its fallback alone. (A font without any of the
// probe's Latin letters and digits would count as refused; the stacks name
// text fonts only.) Needs two fallbacks of different widths; without them
// (nothing laid out) it refuses nothing.
export function refusedFamilies(families, documentRef = document) {
  return askEngine(families, documentRef) ?? new Set();
}

// The families refused, or null when the probe could not tell.
function askEngine(families, documentRef) {
  const box = documentRef.createElement("div");
  box.setAttribute("aria-hidden", "true");
  box.style.cssText =
    "position:absolute;top:0;left:0;visibility:hidden;white-space:nowrap;font-size:1rem";
  const probe = (family) => {
    const line = documentRef.createElement("div");
    line.style.fontFamily = family;
    line.style.width = "max-content";
    line.textContent = "mmmmmmmmmmlli10WQ";
    box.append(line);
    return line;
  };
  const fallbacks = ["monospace", "serif"];
  const alone = fallbacks.map(probe);
  const probes = families.map((family) =>
    fallbacks.map((fallback) => probe(`${family}, ${fallback}`)),
  );
  documentRef.body.append(box);
  const width = (line) => line.getBoundingClientRect().width;
  const fallbackWidths = alone.map(width);
  let refused = null;
  if (fallbackWidths[0] > 0 && fallbackWidths[0] !== fallbackWidths[1]) {
    refused = new Set();
    families.forEach((family, index) => {
      if (probes[index].every((line, which) => width(line) === fallbackWidths[which])) {
        refused.add(family);
      }
    });
  }
  box.remove();
  return refused;
}

const REMEMBERED = "morvel:refused-font-families";
// How long after start the engine is asked again when a remembered verdict
// was used: after the first screen, before anyone could tell.
const RECHECK_DELAY_MS = 1000;

// The probe also waits for a render still on its way: it holds the page for
// some 30 ms, which the render's frames have no room for.
function recheckOnceRendered(task) {
  setTimeout(() => whenRendered(() => setTimeout(task, 0)), RECHECK_DELAY_MS);
}

function stacksOf(root) {
  const style = getComputedStyle(root);
  return FONT_STACKS.map((name) => [name, familiesOf(style.getPropertyValue(name))]).filter(
    ([, families]) => families.length,
  );
}

// Sets each stack on the root element without its refused leading families;
// one trimmed before and whole now goes back to its declared families.
function applyVerdict(root, stacks, refused) {
  for (const [name, families] of stacks) {
    const kept = withoutRefused(families, refused);
    if (kept.length && kept.length !== families.length) {
      root.style.setProperty(name, kept.join(", "));
    } else if (root.style.getPropertyValue(name)) {
      root.style.setProperty(name, families.join(", "));
    }
  }
}

// The refused families remembered for exactly `probed`, or null. Storage
// may be refused to the page (or full); the probe then runs every time.
function rememberedVerdict(storage, probed) {
  try {
    const remembered = JSON.parse(storage?.getItem(REMEMBERED) ?? "null");
    if (
      Array.isArray(remembered?.probed) &&
      Array.isArray(remembered.refused) &&
      remembered.probed.join("\n") === probed.join("\n")
    ) {
      return new Set(remembered.refused);
    }
  } catch (error) {
    // Unreadable or refused: as if nothing were remembered.
    console.warn("font stacks: the remembered verdict cannot be read:", error);
  }
  return null;
}

function remember(storage, probed, refused) {
  try {
    storage?.setItem(REMEMBERED, JSON.stringify({ probed, refused: [...refused] }));
  } catch (error) {
    // Not remembered: the next start probes again.
    console.warn("font stacks: the verdict cannot be remembered:", error);
  }
}

function sameSet(a, b) {
  return a.size === b.size && [...a].every((family) => b.has(family));
}

// Drops the refused leading families of each stack, by setting the stack
// anew on the root element. With a verdict remembered for the same families,
// it is used at once and `recheck` schedules asking the engine again.
export function trimFontStacks(
  root = document.documentElement,
  { storage = null, recheck = recheckOnceRendered } = {},
) {
  const stacks = stacksOf(root);
  const probed = [...new Set(stacks.flatMap(([, families]) => leadingFamilies(families)))];
  if (!probed.length) return;
  // Asks the engine; a verdict it can tell and that differs from `known`
  // is applied and remembered.
  const probe = (known) => {
    const refused = askEngine(probed, root.ownerDocument);
    if (!refused || (known && sameSet(refused, known))) return;
    applyVerdict(root, stacks, refused);
    remember(storage, probed, refused);
  };
  const remembered = rememberedVerdict(storage, probed);
  if (!remembered) {
    probe(null);
    return;
  }
  applyVerdict(root, stacks, remembered);
  recheck(() => probe(remembered));
}

function localStorageOrNull() {
  try {
    return window.localStorage;
  } catch (error) {
    console.warn("font stacks: no storage to remember the verdict in:", error);
    return null;
  }
}

// The same, once the page's stylesheet applies: the page script may run
// before it has loaded.
export function trimFontStacksWhenStyled(documentRef = document, storage = localStorageOrNull()) {
  const loading = [...documentRef.querySelectorAll('link[rel="stylesheet"]')].find(
    (link) => !link.sheet,
  );
  const trim = () => trimFontStacks(documentRef.documentElement, { storage });
  if (loading) loading.addEventListener("load", trim, { once: true });
  else trim();
}
