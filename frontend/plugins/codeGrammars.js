// The virtual module "virtual:code-grammars": what the page needs to load
// highlight.js's grammars one by one instead of all ~190 at start. It is
// read from the installed highlight.js when the page is built, so it always
// matches the grammars that the full library would have registered:
// - grammarNames: every name and alias, lower-case, to its grammar;
// - grammarsUsedBy: a grammar and every grammar it may hand parts of the code
//   to (HTML's scripts and styles, a shell session's commands), transitively,
//   for the grammars that hand code on; one that guesses among all languages
//   needs every grammar;
// - grammarLoaders: the grammar's module, each a chunk of its own.
import hljs from "highlight.js";

const moduleId = "virtual:code-grammars";
const resolvedId = "\0" + moduleId;

// The languages a grammar hands code to: its modes' subLanguage, a name or a
// list of names to choose from, where an empty list means all of them.
function subLanguagesOf(definition) {
  const found = [];
  const seen = new Set();
  const visit = (node) => {
    if (!node || typeof node !== "object" || seen.has(node)) return;
    seen.add(node);
    if (Object.hasOwn(node, "subLanguage")) found.push(node.subLanguage);
    Object.values(node).forEach(visit);
  };
  visit(definition);
  return found;
}

export function describeGrammars(library = hljs) {
  const names = library.listLanguages().sort();
  // Names and aliases resolve as the library resolves them, later
  // registrations of an alias included.
  const nameOf = new Map(names.map((name) => [library.getLanguage(name), name]));
  const grammarOf = (nameOrAlias) => nameOf.get(library.getLanguage(nameOrAlias));
  const grammarNames = {};
  for (const name of names) {
    for (const key of [name, ...(library.getLanguage(name).aliases ?? [])]) {
      grammarNames[key.toLowerCase()] = grammarOf(key);
    }
  }
  const direct = {};
  for (const name of names) {
    direct[name] = new Set();
    for (const sub of subLanguagesOf(library.getLanguage(name))) {
      const listed = typeof sub === "string" ? [sub] : sub.length ? sub : names;
      for (const other of listed) {
        const grammar = grammarOf(other);
        if (grammar) direct[name].add(grammar);
      }
    }
  }
  const grammarsUsedBy = {};
  for (const name of names) {
    const closure = new Set([name]);
    const todo = [name];
    while (todo.length) {
      for (const other of direct[todo.pop()]) {
        if (!closure.has(other)) {
          closure.add(other);
          todo.push(other);
        }
      }
    }
    if (closure.size > 1) grammarsUsedBy[name] = [...closure].sort();
  }
  return { names, grammarNames, grammarsUsedBy };
}

export function codeGrammars() {
  return {
    name: "code-grammars",
    resolveId(id) {
      return id === moduleId ? resolvedId : null;
    },
    load(id) {
      if (id !== resolvedId) return null;
      const { names, grammarNames, grammarsUsedBy } = describeGrammars();
      const loaders = names
        .map(
          (name) =>
            `  ${JSON.stringify(name)}: () => import("highlight.js/lib/languages/${name}"),`,
        )
        .join("\n");
      return [
        `export const grammarNames = ${JSON.stringify(grammarNames)};`,
        `export const grammarsUsedBy = ${JSON.stringify(grammarsUsedBy)};`,
        `export const grammarLoaders = {\n${loaders}\n};`,
      ].join("\n");
    },
  };
}
