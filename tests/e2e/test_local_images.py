"""Local images in the real app: the rewritten references load from the local
image endpoint, whatever their names, and the endpoint answers the page's own
requests."""
import struct
import zlib

import pytest

from harness import wait_until

# The document's references: (how it is written, file below the temp folder,
# width of the image there). Names hold blanks, CJK, #, &, + and %.
IMAGES = [
    ("![logo](images/logo.png)", "docs/images/logo.png", 11),
    ("![up](../shared/up.png)", "shared/up.png", 12),
    ("![blank](pics/a b.png)", "docs/pics/a b.png", 13),
    ("![cjk](图片/流程 #1 & 2+3%.png)", "docs/图片/流程 #1 & 2+3%.png", 14),
    ('![titled](images/titled.png "A title")', "docs/images/titled.png", 15),
    ("![angle](<pics/angle one.png>)", "docs/pics/angle one.png", 16),
    ('<img alt="tag" src="images/tag.png">', "docs/images/tag.png", 17),
    ("<img alt=\"tag-up\" src='../shared/tag up.png' width=\"30\">", "shared/tag up.png", 18),
    ('<img alt="tag-cjk" src="图片/标签 #&+%.png">', "docs/图片/标签 #&+%.png", 19),
]
MISSING = "![missing](images/none.png)"


def png(width: int, height: int = 3) -> bytes:
    """A small red PNG image."""
    def chunk(kind: bytes, data: bytes) -> bytes:
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\x00" + b"\xff\x00\x00" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


@pytest.fixture
def document(tmp_path):
    """guide.md in tmp/docs with its images around it; returns its path."""
    lines = ["# Local images", ""]
    for reference, name, width in IMAGES:
        image = tmp_path / name
        image.parent.mkdir(parents=True, exist_ok=True)
        image.write_bytes(png(width))
        lines += [reference, ""]
    lines += [MISSING, ""]
    guide = tmp_path / "docs" / "guide.md"
    guide.write_text("\n".join(lines), encoding="utf-8")
    return guide


# Every image of the rendered document once all have settled.
IMAGES_STATE = """
const images = [...document.querySelectorAll('.markdown-body img')];
if (images.length === 0 || images.some((img) => !img.complete)) return null;
return images.map((img) => ({alt: img.alt, src: img.getAttribute('src'),
                             width: img.naturalWidth}));
"""


def loaded_images(app):
    return wait_until(lambda: app.script(IMAGES_STATE), 20, message="every image settled")


@pytest.mark.parametrize("relative", [False, True], ids=["absolute", "relative"])
def test_every_local_image_shows_and_a_missing_one_stays_broken(launch, document, relative):
    # A document opened by a bare name finds its images through the current folder.
    app = launch("guide.md", cwd=str(document.parent)) if relative else launch(document)
    images = loaded_images(app)
    widths = {image["alt"]: image["width"] for image in images}
    expected = {reference.split("alt=\"")[-1].split('"')[0] if reference.startswith("<")
                else reference[2:reference.index("]")]: width
                for reference, _, width in IMAGES}
    expected["missing"] = 0
    assert widths == expected
    assert all(image["src"].startswith("/local-image.png?path=") for image in images), images


FETCH = """
const [url, headers, done] = arguments;
fetch(url, {headers}).then(async (response) => done({
  status: response.status,
  length: (await response.arrayBuffer()).byteLength,
  contentRange: response.headers.get('Content-Range'),
  contentType: response.headers.get('Content-Type'),
})).catch((error) => done({error: String(error)}));
"""


def fetch(app, url, headers=None):
    return app.driver.execute_async_script(FETCH, url, headers or {})


def test_the_page_gets_byte_ranges_and_error_answers(launch, document):
    app = launch(document)
    images = loaded_images(app)
    logo = next(image["src"] for image in images if image["alt"] == "logo")
    size = len(png(11))

    assert fetch(app, logo, {"Range": "bytes=0-9"}) == {
        "status": 206, "length": 10, "contentRange": f"bytes 0-9/{size}",
        "contentType": "image/png"}
    assert fetch(app, logo) == {"status": 200, "length": size, "contentRange": None,
                                "contentType": "image/png"}
    # The web view takes "not modified" as it is, with no body.
    not_modified = fetch(app, logo, {"If-None-Match": "*"})
    assert (not_modified["status"], not_modified["length"]) == (304, 0)
    assert fetch(app, logo, {"If-Match": '"other"'})["status"] == 412
    assert fetch(app, "/local-image.png")["status"] == 400
    assert fetch(app, "/local-image.png?path=%00")["status"] == 400
    assert fetch(app, "/local-image.png?path=%2Fno%2Fsuch.png")["status"] == 404
    assert fetch(app, logo, {"Range": f"bytes={size}-"})["status"] == 416
