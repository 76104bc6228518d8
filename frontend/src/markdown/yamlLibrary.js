// The YAML parser reads front matter only, and is larger than the rest of
// the pipeline's additions together: it comes as a chunk of its own, fetched
// only for a text that starts with front matter.

let yaml = null;
let loading = null;

// A first line of three hyphens, a byte order mark before it allowed: what
// every front matter starts with (which does not make it front matter).
const OPENING = /^\uFEFF?---[ \t]*\r?(?:\n|$)/;

export function mayStartWithFrontMatter(source) {
  return OPENING.test(source);
}

// The parser, or null while it has not loaded.
export function yamlParser() {
  return yaml;
}

export function loadYaml() {
  loading ??= import("./yamlParser.js").then((module) => {
    yaml = module;
    return yaml;
  });
  return loading;
}
