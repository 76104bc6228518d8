// The page's font stacks (font-stacks.css) open with families of other
// systems: SF, Segoe UI, Menlo and the like. WebKitGTK asks fontconfig for an
// absent family once for every size, weight and style the page uses, and each
// refusal costs it 2–3 ms of alias checks: some 17 ms for each new face of the
// column's stack, most of the first screen's styling. At start-up the page
// asks the engine once which of the leading families it refuses, and drops
// them. A refused family never chooses a font, so the fonts stay the same.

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
  const refused = new Set();
  if (fallbackWidths[0] > 0 && fallbackWidths[0] !== fallbackWidths[1]) {
    families.forEach((family, index) => {
      if (probes[index].every((line, which) => width(line) === fallbackWidths[which])) {
        refused.add(family);
      }
    });
  }
  box.remove();
  return refused;
}

// Drops the refused leading families of each stack, by setting the stack
// anew on the root element.
export function trimFontStacks(root = document.documentElement) {
  const style = getComputedStyle(root);
  const stacks = FONT_STACKS.map((name) => [name, familiesOf(style.getPropertyValue(name))]).filter(
    ([, families]) => families.length,
  );
  const leading = [...new Set(stacks.flatMap(([, families]) => leadingFamilies(families)))];
  if (!leading.length) return;
  const refused = refusedFamilies(leading, root.ownerDocument);
  if (!refused.size) return;
  for (const [name, families] of stacks) {
    const kept = withoutRefused(families, refused);
    if (kept.length && kept.length !== families.length) {
      root.style.setProperty(name, kept.join(", "));
    }
  }
}

// The same, once the page's stylesheet applies: the page script may run
// before it has loaded.
export function trimFontStacksWhenStyled(documentRef = document) {
  const loading = [...documentRef.querySelectorAll('link[rel="stylesheet"]')].find(
    (link) => !link.sheet,
  );
  const trim = () => trimFontStacks(documentRef.documentElement);
  if (loading) loading.addEventListener("load", trim, { once: true });
  else trim();
}
