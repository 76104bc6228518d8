"""Files as other tools write them, in the real app: image names with percent
escapes as editors write them, a picture's light and dark variants as GitHub
READMEs give them, text saved by Windows Notepad with a byte-order mark, and
links to the pages a generated site will have."""
import pytest

from harness import wait_until
from pointer import click
from test_local_images import png
from test_window_theme import write_color_scheme

# Every image of the rendered document once all have settled, by alt text.
IMAGES_STATE = """
const images = [...document.querySelectorAll('.markdown-body img')];
if (images.length === 0 || images.some((img) => !img.complete)) return null;
return Object.fromEntries(images.map((img) => [img.alt, img.naturalWidth]));
"""


def loaded_images(app):
    return wait_until(lambda: app.script(IMAGES_STATE), 20, message="every image settled")


def test_images_named_with_percent_escapes_show(launch, tmp_path):
    # (reference, file beside the document, its width): the name as written
    # counts first, so a file whose name holds "%20" is found as written.
    images = [
        ("![md](my%20pic.png)", "my pic.png", 11),
        ('<img alt="tag" src="my%20pic.png">', None, 11),
        ("![plus](a+b&c%23d.png)", "a+b&c#d.png", 12),
        ("![folder](my%20pics/in%20it.png)", "my pics/in it.png", 13),
        ("![literal](both%20ways.png)", "both%20ways.png", 14),
        ("![percent](100%25.png)", "100%25.png", 15),
        ("![missing](no%20such.png)", None, 0),
    ]
    (tmp_path / "both ways.png").write_bytes(png(30))
    lines = []
    for reference, name, width in images:
        if name:
            (tmp_path / name).parent.mkdir(exist_ok=True)
            (tmp_path / name).write_bytes(png(width))
        lines += [reference, ""]
    guide = tmp_path / "guide.md"
    guide.write_text("\n".join(lines), encoding="utf-8")
    app = launch(guide)
    assert loaded_images(app) == {
        "md": 11, "tag": 11, "plus": 12, "folder": 13, "literal": 14, "percent": 15,
        "missing": 0}


def test_a_picture_shows_its_light_variant_on_a_dark_desktop(launch, tmp_path):
    config = tmp_path / "config"
    write_color_scheme(config, "prefer-dark")
    for name, width in [("logo-dark.png", 21), ("logo-light.png", 22), ("fallback.png", 23),
                        ("wide.png", 24)]:
        (tmp_path / name).write_bytes(png(width))
    (tmp_path / "readme.md").write_text(
        "# Readme\n\n"
        "<picture>\n"
        '  <source media="(prefers-color-scheme: dark)" srcset="logo-dark.png">\n'
        '  <source media="(prefers-color-scheme: light)" srcset="logo-light.png">\n'
        '  <img alt="themed" src="fallback.png">\n'
        "</picture>\n\n"
        "<picture>\n"
        '  <source media="(min-width: 1px)" srcset="wide.png 1x, logo-dark.png 2x">\n'
        '  <img alt="sized" src="fallback.png">\n'
        "</picture>\n", encoding="utf-8")
    app = launch(tmp_path / "readme.md",
                 env={"GSETTINGS_BACKEND": "keyfile", "XDG_CONFIG_HOME": str(config)})
    assert app.script("return matchMedia('(prefers-color-scheme: dark)').matches")
    assert loaded_images(app) == {"themed": 22, "sized": 24}


@pytest.mark.parametrize("encoding", ["utf-8-sig", "utf-16-le", "utf-16-be"])
def test_text_saved_with_a_byte_order_mark_reads_as_written(launch, tmp_path, encoding):
    marks = {"utf-8-sig": b"", "utf-16-le": b"\xff\xfe", "utf-16-be": b"\xfe\xff"}
    text = "# BOM heading\n\n正文 café 😀\n\n## Second\n\nEnd.\n"
    document = tmp_path / "notepad.md"
    document.write_bytes(marks[encoding] + text.encode(encoding))
    app = launch(document)
    app.wait_for_text("End.")
    shown = app.script("""
        return {headings: [...document.querySelectorAll('.markdown-body h1, .markdown-body h2')]
                  .map((h) => [h.tagName, h.id]),
                contents: [...document.querySelectorAll('.toc-link')].map((a) => a.textContent),
                paragraph: document.querySelector('.markdown-body p').textContent};""")
    assert shown == {"headings": [["H1", "bom-heading"], ["H2", "second"]],
                     "contents": ["BOM heading", "Second"], "paragraph": "正文 café 😀"}


def test_a_link_to_a_generated_sites_page_opens_its_markdown(launch, tmp_path):
    book = tmp_path / "src"
    book.mkdir()
    (book / "ch08-00-collections.md").write_text(
        "# Collections\n\nSee [Strings](ch08-02-strings.html#slices).\n", encoding="utf-8")
    strings = book / "ch08-02-strings.md"
    strings.write_text("# Strings\n\nThe strings chapter.\n\n## Slices\n\nSlices.\n",
                       encoding="utf-8")
    app = launch(book / "ch08-00-collections.md")
    app.wait_for_text("See Strings")
    click(app, "a[href='ch08-02-strings.html#slices']")
    app.wait_for_text("The strings chapter.")
    assert app.call("GetCurrentFilePath")["value"] == str(strings)
