#!/usr/bin/python3
"""Writes a Markdown document of about 1 MB with a given number of headings
(levels 1 to 4, English and Chinese, some repeated, some with inline code,
emphasis or math) and ordinary text, lists, code and quotes between them.
Usage: make_document.py HEADINGS [BYTES]"""
import sys

TITLES = [
    "Section {n}: the *cart* and its `total`",
    "安装与配置 {n}",
    "Usage",
    "Formula $x^{n}$ and more",
    "Details of part {n}",
    "常见问题 {n}：为什么？",
]
# Short pieces, so that sections of about 125 bytes (8,000 headings) are possible too.
FILLER = [
    "How the **total** is computed -- see [the guide](https://example.com/guide).\n\n",
    "- first point with `code`\n- second point\n\n",
    "```python\nreturn sum(i.price * i.count for i in items)\n```\n\n",
    "> A quotation that spans\n> two lines of text.\n\n",
    "中文段落，用来检验目录与阅读位置的表现。\n\n",
    "\"Quoted\" text, it's typographic... (c) 2024, www.example.org.\n\n",
]
LEVELS = [1, 2, 2, 3, 3, 3, 4, 2]


def document(headings: int, size: int = 1_000_000) -> str:
    per_section = size // headings
    parts = []
    for n in range(headings):
        level = LEVELS[n % len(LEVELS)]
        title = TITLES[n % len(TITLES)].format(n=n)
        section = f"{'#' * level} {title}\n\n"
        f = n
        while len(section.encode()) < per_section - 25:
            section += FILLER[f % len(FILLER)]
            f += 1
        parts.append(section)
    return "".join(parts)


if __name__ == "__main__":
    sys.stdout.write(document(int(sys.argv[1]), int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000))
