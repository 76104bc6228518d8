#!/usr/bin/python3
"""Writes a mixed Markdown document of about 1 MB: headings, paragraphs with
links, lists, tables, code in ten languages and 500 formulas."""
import sys

LANGUAGES = {
    "js": "function total(items) {\n  return items.reduce((sum, item) => sum + item.price * item.count, 0);\n}\nconst label = `Total: ${total(cart)}`;\n",
    "python": "def total(items):\n    # Sum of every line of the cart.\n    return sum(i.price * i.count for i in items)\n\nprint(f\"Total: {total(cart)}\")\n",
    "c": "#include <stdio.h>\nint total(const int *p, int n) {\n  int s = 0;\n  for (int i = 0; i < n; ++i) s += p[i];\n  return s;\n}\n",
    "cpp": "#include <numeric>\n#include <vector>\nint total(const std::vector<int>& v) {\n  return std::accumulate(v.begin(), v.end(), 0);\n}\n",
    "java": "public final class Cart {\n  private final List<Item> items = new ArrayList<>();\n  public int total() { return items.stream().mapToInt(Item::price).sum(); }\n}\n",
    "go": "package cart\n\nfunc Total(items []Item) (sum int) {\n\tfor _, it := range items {\n\t\tsum += it.Price * it.Count\n\t}\n\treturn\n}\n",
    "rust": "pub fn total(items: &[Item]) -> u64 {\n    items.iter().map(|i| i.price * i.count as u64).sum()\n}\n",
    "bash": "#!/usr/bin/env bash\nset -euo pipefail\nfor f in \"$@\"; do\n  wc -l \"$f\" | awk '{ print $1 }'\ndone\n",
    "json": "{\n  \"name\": \"cart\",\n  \"items\": [{ \"price\": 3, \"count\": 2 }, { \"price\": 5, \"count\": 1 }],\n  \"paid\": false\n}\n",
    "sql": "SELECT c.name, SUM(i.price * i.count) AS total\nFROM carts c JOIN items i ON i.cart_id = c.id\nWHERE c.paid = FALSE\nGROUP BY c.name ORDER BY total DESC;\n",
}
FORMULAS = [
    "$E = mc^2$",
    "$\\sum_{k=1}^{n} k = \\frac{n(n+1)}{2}$",
    "$\\int_0^1 x^2\\,dx$",
    "$\\alpha + \\beta \\in \\R$",
    "$$\\frac{\\partial f}{\\partial x} = \\lim_{h \\to 0} \\frac{f(x+h) - f(x)}{h}$$",
]


def section(n: int) -> str:
    language = list(LANGUAGES)[n % len(LANGUAGES)]
    return (
        f"## Section {n}: the *cart* and its `total`\n\n"
        f"Paragraph {n} explains how the **total** is computed -- see [the guide](https://example.com/guide/{n}) "
        f"or www.example.org/{n}. \"Quoted\" text, it's typographic... (c) 2024.\n\n"
        f"### Details {n}\n\n"
        "- first point with `code`\n- second point\n  1. nested one\n  2. nested two\n- third point\n\n"
        "| Item | Price | Count | Total |\n|:-----|------:|------:|------:|\n"
        + "".join(f"| item {n}.{r} | {r + 1} | {r * 2} | {(r + 1) * r * 2} |\n" for r in range(4))
        + f"\n```{language}\n{LANGUAGES[language]}```\n\n"
        "> A quotation that spans\n> two lines of text.\n\n"
    )


def document(size: int = 1_000_000, formulas: int = 500) -> str:
    sections = []
    length = 0
    while length < size:
        sections.append(section(len(sections)))
        length += len(sections[-1].encode())
    for f in range(formulas):
        sections[f * len(sections) // formulas] += f"Formula {f}: {FORMULAS[f % len(FORMULAS)]}\n\n"
    return "# Benchmark document\n\n" + "".join(sections)


if __name__ == "__main__":
    sys.stdout.write(document())
