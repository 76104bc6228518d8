import { beforeEach, describe, expect, test, vi } from "vitest";
import { createRenderer } from "./createRenderer.js";
import { createFenceHighlighter } from "./highlightFence.js";

let md;
beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  md = createRenderer();
});

function parse(html) {
  const root = document.createElement("div");
  root.innerHTML = html;
  return root;
}

function headingIds(source) {
  return [...parse(md.render(source, {})).querySelectorAll("h1,h2,h3,h4,h5,h6")].map((h) =>
    h.getAttribute("id"),
  );
}

describe("heading ids", () => {
  test.each([
    ["## Hello World", ["hello-world"]],
    ["## 安装", ["%E5%AE%89%E8%A3%85"]],
    ["## A -- B", ["a-%E2%80%93-b"]],
    ["## `foo()` API", ["foo()-api"]],
    ["## Usage\n\n## Usage", ["usage", "usage-1"]],
    ["#\n\n#", ["", "-1"]],
    // An id made with a suffix is taken too.
    ["## Usage\n\n## Usage\n\n## Usage-1", ["usage", "usage-1", "usage-1-1"]],
    // Typographer output reaches the ids.
    ['## "Quoted" --- it\'s', ["%E2%80%9Cquoted%E2%80%9D-%E2%80%94-it%E2%80%99s"]],
    ["## (c) 2024...", ["%C2%A9-2024%E2%80%A6"]],
    // Emphasis and link text count; images, formulas and raw tags do not.
    ["## *Em* [link](x) ![pic](y.png) $x$ <b>raw</b>", ["em-link-raw"]],
    ["### Deep\n\n> ###### Quoted", ["deep", "quoted"]],
  ])("%j", (source, ids) => {
    expect(headingIds(source)).toEqual(ids);
  });

  test("a heading carries tabindex and a hidden-to-be permalink before its text", () => {
    expect(md.render("## Hello World", {})).toBe(
      '<h2 id="hello-world" tabindex="-1"><a class="header-anchor" href="#hello-world" ' +
        'target="_blank" rel="noopener noreferrer">#</a> Hello World</h2>\n',
    );
  });
});

describe("fenced and indented code", () => {
  const plain = (text) => `<pre class="hljs"><code>${text}</code></pre>\n`;
  test.each([
    [
      "```mermaid\nA-->B\n```",
      '<pre class="hljs"><code class="language-mermaid">A--&gt;B\n</code></pre>\n',
    ],
    ["```Mermaid\nA-->B\n```", plain("A--&gt;B\n")],
    ["```mermaid:x\nA-->B\n```", plain("A--&gt;B\n")],
    ["```nosuchlanguage\nlet a = 1;\n```", plain("let a = 1;\n")],
    ["```\nlet a = 1;\n```", plain("let a = 1;\n")],
    ["    let a = 1;", "<pre><code>let a = 1;\n</code></pre>\n"],
    ['```\n<a href="x">&\'</a>\n```', plain("&lt;a href=&quot;x&quot;&gt;&amp;'&lt;/a&gt;\n")],
  ])("%j", (source, html) => {
    expect(md.render(source, {})).toBe(html);
  });

  test.each(["js:app.js", "JS", "javascript"])("%s is coloured as JavaScript", (info) => {
    expect(md.render("```" + info + "\nconst a = 1;\n```", {})).toBe(
      plain('<span class="hljs-keyword">const</span> a = <span class="hljs-number">1</span>;\n'),
    );
  });

  test("a highlighter that throws leaves the block escaped and uncoloured", () => {
    const failing = {
      getLanguage: () => ({}),
      highlight: () => {
        throw new Error("grammar broke");
      },
    };
    expect(createFenceHighlighter(failing)("a < b", "js")).toBe(
      '<pre class="hljs"><code>a &lt; b</code></pre>',
    );
  });

  test("every language of the full build is known", async () => {
    const { default: hljs } = await import("highlight.js");
    expect(hljs.listLanguages()).toHaveLength(192);
  });
});

describe("links", () => {
  const newWindow = 'target="_blank" rel="noopener noreferrer"';
  test.each([
    ["[a](https://a.org)", `<p><a href="https://a.org" ${newWindow}>a</a></p>\n`],
    ['[a](https://a.org "T")', `<p><a href="https://a.org" title="T" ${newWindow}>a</a></p>\n`],
    ["[a][r]\n\n[r]: https://r.org", `<p><a href="https://r.org" ${newWindow}>a</a></p>\n`],
    [
      "<https://a.org/x--y>",
      `<p><a href="https://a.org/x--y" ${newWindow}>https://a.org/x--y</a></p>\n`,
    ],
    [
      "go www.a.org/x--y",
      `<p>go <a href="http://www.a.org/x--y" ${newWindow}>www.a.org/x--y</a></p>\n`,
    ],
    ["mail me@a.org", `<p>mail <a href="mailto:me@a.org" ${newWindow}>me@a.org</a></p>\n`],
    [
      '<a href="https://a.org" title="t">raw</a>',
      '<p><a href="https://a.org" title="t">raw</a></p>\n',
    ],
    ["[x](javascript:alert(1))", "<p>[x](javascript:alert(1))</p>\n"],
    ["![i](a.png)", '<p><img src="a.png" alt="i"></p>\n'],
  ])("%j", (source, html) => {
    expect(md.render(source, {})).toBe(html);
  });

  test("every link and heading writes the render environment at info level", () => {
    const source = "# One\n\n## Two\n\n[a](x) <https://b.org> www.c.org\n\n[r]: https://r.org";
    const env = {};
    md.render(source, env);
    expect(console.info).toHaveBeenCalledTimes(5);
    expect(console.info.mock.calls.every(([value]) => value === env)).toBe(true);

    console.info.mockClear();
    const withReference = {};
    md.render("[a][r]\n\n[r]: https://r.org", withReference);
    expect(console.info).toHaveBeenCalledWith(withReference);
    expect(withReference.references.R.href).toBe("https://r.org");
  });
});

describe("typographer and options", () => {
  test.each([
    ["\"a\" 'b' it's", "<p>“a” ‘b’ it’s</p>\n"],
    ["(c) (R) (TM) +- a... -- ---", "<p>© ® ™ ± a… – —</p>\n"],
    ["one\ntwo", "<p>one\ntwo</p>\n"],
    ["~~gone~~", "<p><s>gone</s></p>\n"],
    ["<br/> <kbd>k</kbd>", "<p><br/> <kbd>k</kbd></p>\n"],
    [
      "| a |\n|---|\n| 1 |",
      "<table>\n<thead>\n<tr>\n<th>a</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td>1</td>\n</tr>\n</tbody>\n</table>\n",
    ],
    ["", ""],
  ])("%j", (source, html) => {
    expect(md.render(source, {})).toBe(html);
  });

  test("text that is not a string is refused", () => {
    expect(() => md.render(null, {})).toThrow("Input data should be a String");
  });
});

describe("math", () => {
  const inline = (html) => html.includes("<eq>");
  test.each([
    ["$x^2$", true],
    ["\\$x^2$", false],
    ["1$x^2$", false],
    ["$x^2$1", false],
    ["$ x^2$", false],
    ["$x^2 $", false],
    ["$x$", true],
    ["$\\$", false],
    ["a $x\ny$ b", false],
  ])("inline %j → %s", (source, isFormula) => {
    expect(inline(md.render(source, {}))).toBe(isFormula);
  });

  test("a numbered display formula on its own block", () => {
    const html = md.render("text\n\n$$a+b$$ (1)\n", {});
    expect(html).toMatch(/^<p>text<\/p>\n<section class="eqno"><eqn><span class="katex-display">/);
    expect(html).toMatch(/<\/eqn><span>\(1\)<\/span><\/section>$/);
  });

  test("the same line under a paragraph line is a display formula inside the paragraph", () => {
    const html = md.render("text\n$$a+b$$ (1)\n", {});
    expect(html).toMatch(/^<p>text\n<section><eqn><span class="katex-display">/);
    expect(html).toMatch(/<\/eqn><\/section> \(1\)<\/p>\n$/);
  });

  test("a display formula block and one inside a quote", () => {
    expect(md.render("$$\na\n+b\n$$", {})).toMatch(/^<section><eqn><span class="katex-display">/);
    const quoted = md.render("> $$a\n> +b$$", {});
    expect(quoted).toContain("<blockquote>\n<section><eqn>");
    expect(quoted).not.toContain("&gt;");
  });

  test("typeset formulas are HTML only, without MathML", () => {
    const html = md.render("$x$", {});
    expect(html).toContain('<span class="katex"><span class="katex-html" aria-hidden="true">');
    expect(html).not.toContain("<math");
  });

  test("\\R is the double-struck R", () => {
    expect(md.render("$\\R$", {})).toContain('<span class="mord mathbb">R</span>');
  });

  test("TeX that does not parse shows its source in the error style", () => {
    const html = md.render("$\\frac{1$", {});
    expect(html).toContain('class="katex-error"');
    expect(html).toContain("\\frac{1");
  });

  test("a \\gdef stays defined in later renders", () => {
    md.render("$\\gdef\\answer{42}$", {});
    const html = md.render("$\\answer$", {});
    expect(html).toContain('<span class="mord">42</span>');
    expect(html).not.toContain("katex-error");
  });
});
