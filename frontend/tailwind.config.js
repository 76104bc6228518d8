/** @type {import('tailwindcss').Config} */

// Utilities come only from the class lists of the page's own markup, never from
// words in comments or scripts: a stray utility would also style matching class
// names in a document's raw HTML.
function classListsOf(source) {
  return [...source.matchAll(/\bclass="([^"]*)"/g)].flatMap((match) => match[1].split(/\s+/));
}

export default {
  content: {
    files: ["./index.html", "./src/**/*.vue"],
    extract: { html: classListsOf, vue: classListsOf },
  },
  theme: {
    extend: {},
    // The reset's stacks, named in styles/font-stacks.css.
    fontFamily: { sans: "var(--morvel-font-sans)", mono: "var(--morvel-font-mono)" },
  },
  // Without it the base layer gives every element and pseudo-element some thirty
  // --tw-* properties that no utility of the page reads; WebKit then resolves
  // each element's style on its own, which doubled the style time of a large
  // document.
  experimental: { optimizeUniversalDefaults: true },
  plugins: [],
};
