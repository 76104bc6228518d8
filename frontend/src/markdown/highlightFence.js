// The code-fence callback: diagram sources are marked for the diagram pass,
// everything else is coloured by highlight.js when it knows the language.
// Every result starts with <pre, so markdown-it takes it as the whole block
// and adds no language class of its own.
import { escapeHtml } from "markdown-it/lib/common/utils.mjs";

function codeBlock(innerHtml, codeClass = "") {
  const classAttribute = codeClass ? ` class="${codeClass}"` : "";
  return `<pre class="hljs"><code${classAttribute}>${innerHtml}</code></pre>`;
}

// The name a fence's language is looked up by in highlight.js, or "" when
// the fence is not coloured at all.
export function colouringLookupName(languageName) {
  // Case-sensitive on purpose: "Mermaid" stays an ordinary code block.
  if (languageName === "mermaid") return "";
  // "yaml:config.yml" names the language before the colon.
  return languageName.split(":")[0];
}

export function createFenceHighlighter(hljs) {
  return function highlightFence(code, languageName) {
    if (languageName === "mermaid") {
      return codeBlock(escapeHtml(code), "language-mermaid");
    }
    const lookupName = colouringLookupName(languageName);
    if (lookupName && hljs.getLanguage(lookupName)) {
      try {
        return codeBlock(hljs.highlight(code, { language: lookupName }).value);
      } catch {
        // A grammar that throws leaves the block uncoloured, like an unknown language.
      }
    }
    return codeBlock(escapeHtml(code));
  };
}
