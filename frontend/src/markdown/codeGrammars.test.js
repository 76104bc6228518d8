import { describe, expect, it, vi } from "vitest";
import MarkdownIt from "markdown-it";
import fullHljs from "highlight.js";
import coreHljs from "highlight.js/lib/core";
import { createGrammarRegistry, fenceInfoWords, grammarsFor } from "./codeGrammars.js";
import { createFenceHighlighter } from "./highlightFence.js";

const HTML_CLOSURE = ["css", "graphql", "handlebars", "javascript", "xml"];

describe("grammarsFor", () => {
  it.each([
    ["```py\nx = 1\n```", ["python"]],
    ["> - ```JS\n>   let a\n>   ```", HTML_CLOSURE],
    ["~~~~ yaml:config.yml\na: 1\n~~~~", ["ruby", "yaml"]],
    ["```&#112;y\nx\n```", ["python"]],
    ["```\u00a0py\nx\n```", ["python"]],
    ["```c++ {.numbered}\nint a;\n```", ["cpp"]],
    ["```shell\n$ ls\n```", ["bash", "shell"]],
    ["```mermaid\ngraph TD\n```\n```nosuchlanguage\n```\nno fence: py", []],
    ["a closing fence\n```\npy on the next line is no info word", []],
  ])("%j needs %j", (source, expected) => {
    expect([...grammarsFor(source)].sort()).toEqual(expected);
  });

  it("finds the words one regular expression over the whole text finds", () => {
    const parts = ["```", "~~~", "`", "~", " ", "\n", "py", "js", "c~~~py", "&#112;y"];
    let seed = 11;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    for (let i = 0; i < 2000; i++) {
      const source = Array.from(
        { length: 12 },
        () => parts[Math.floor(random() * parts.length)],
      ).join("");
      const found = fenceInfoWords(source);
      for (const [, word] of source.matchAll(/(?:```|~~~)[`~]*[^\S\n]*([^\s`]+)/g)) {
        expect(found.has(word), JSON.stringify(source)).toBe(true);
      }
    }
  });

  it("needs every grammar for code that is guessed among all languages", () => {
    expect(grammarsFor("```http\nGET / HTTP/1.1\n```").size).toBe(fullHljs.listLanguages().length);
  });
});

// What the fences of each document look like with only the grammars it names
// registered, against the library with all of them.
const documents = [
  "```html\n<style>p { color: red }</style>\n<script>let a = `x${1}`;</script>\n<p>hi</p>\n```",
  '```HTTP\nPOST /a HTTP/1.1\nContent-Type: application/json\n\n{"a": [1, 2]}\n```',
  "```console\n$ echo hi | grep h\nhi\n```",
  "```markdown\n# Title\n\n<b>bold</b> *em*\n```",
  "```erb\n<% if x %><b><%= y %></b><% end %>\n```",
  "```pgsql\nCREATE FUNCTION f() RETURNS int AS $$\nreturn 1\n$$ LANGUAGE plpythonu;\n```",
  "```php-template\n<p><?php echo $a; ?></p>\n```",
  "```dart\n/// A *doc* comment with `code`.\nvoid main() {}\n```",
  "> ```ts\n> const a: number = 1;\n> ```\n\n- ```Rust\n  fn main() {}\n  ```",
  "```yaml:config.yml\nkey: <%= value %>\n```",
];

async function renderWithGrammarsFor(source) {
  const hljs = coreHljs.newInstance();
  await createGrammarRegistry(hljs).load(grammarsFor(source));
  return new MarkdownIt({ highlight: createFenceHighlighter(hljs) }).render(source);
}

describe("colouring with a document's grammars only", () => {
  it.each(documents)("is the same as with every grammar: %j", async (source) => {
    const full = new MarkdownIt({ highlight: createFenceHighlighter(fullHljs) }).render(source);
    expect(full).toContain('class="hljs-');
    expect(await renderWithGrammarsFor(source)).toBe(full);
  });
});

describe("createGrammarRegistry", () => {
  it("loads each grammar once and gives up on one that fails, leaving its code uncoloured", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const hljs = coreHljs.newInstance();
    const python = vi.fn(() => import("highlight.js/lib/languages/python"));
    const broken = vi.fn(() => Promise.reject(new Error("gone")));
    const registry = createGrammarRegistry(hljs, { python, broken });

    expect(registry.has(["python"])).toBe(false);
    await Promise.all([registry.load(["python", "broken"]), registry.load(["python"])]);
    await registry.load(["python", "broken"]);

    expect(python).toHaveBeenCalledTimes(1);
    expect(broken).toHaveBeenCalledTimes(1);
    expect(registry.has(["python", "broken"])).toBe(true);
    expect(hljs.getLanguage("py")).toBeTruthy();
    expect(hljs.getLanguage("broken")).toBeUndefined();
    expect(error).toHaveBeenCalledWith(
      "code colouring for broken could not load:",
      expect.any(Error),
    );
    error.mockRestore();
  });
});
