// Front matter as GitHub shows it: a table of its top-level keys and their
// values, nested values as readable text (a list's items joined, a map's
// entries as "key: value" lines). Front matter that does not parse as a map
// of keys is shown as its source in a code block.
import { escapeHtml } from "markdown-it/lib/common/utils.mjs";

const isMap = (value) => value !== null && typeof value === "object" && !Array.isArray(value);

// `depth` 0 is a top-level value: its map's entries go on lines of their own;
// deeper maps stay on one line, entries parted by semicolons.
function valueText(value, depth = 0) {
  if (value === null || value === undefined) return "";
  if (Array.isArray(value)) return value.map((item) => valueText(item, depth + 1)).join(", ");
  if (value instanceof Date) return value.toISOString();
  if (isMap(value)) {
    const entries = Object.entries(value).map(
      ([key, item]) => `${key}: ${valueText(item, depth + 1)}`,
    );
    return entries.join(depth === 0 ? "\n" : "; ");
  }
  return String(value);
}

function sourceBlock(source) {
  return `<pre class="hljs front-matter-source"><code>${escapeHtml(source)}</code></pre>\n`;
}

// The HTML for front matter whose lines between its fences are `source`;
// `yaml` is the parser's module, or null when it is not there.
export function frontMatterHtml(source, yaml) {
  let data;
  try {
    // Its limit on aliases stands: a few lines must not expand to gigabytes.
    data = yaml?.parse(source);
  } catch {
    data = undefined;
  }
  // Comments alone: nothing to show.
  if (data === null) return "";
  if (!isMap(data)) return sourceBlock(source);
  const rows = Object.entries(data).map(
    ([key, value]) =>
      `<tr><th scope="row">${escapeHtml(key)}</th><td>${escapeHtml(valueText(value))}</td></tr>\n`,
  );
  if (rows.length === 0) return "";
  return `<table class="front-matter">\n<tbody>\n${rows.join("")}</tbody>\n</table>\n`;
}
