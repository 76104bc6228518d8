"""The desktop's recent files: every document opened is added to
recently-used.xbel as a Markdown file; one that cannot be read is not."""
import pathlib
import urllib.parse

import harness


def recent_uris(app) -> str:
    xbel = app.home / "data" / "recently-used.xbel"
    return xbel.read_text() if xbel.exists() else ""


def uri_of(path: pathlib.Path) -> str:
    return "file://" + urllib.parse.quote(str(path))


def test_opened_documents_join_the_recent_files(launch, tmp_path):
    first = tmp_path / "first notes.md"
    second = tmp_path / "second.md"
    missing = tmp_path / "missing.md"
    first.write_text(f"# First\n\n[next](second.md) [gone](missing.md)\n")
    second.write_text("# Second\n")
    app = launch(first)
    app.wait_for_text("First")
    harness.wait_until(lambda: uri_of(first) in recent_uris(app), 10,
                       message="the first document in the recent files")
    xbel = recent_uris(app)
    assert 'mime:mime-type type="text/markdown"' in xbel
    assert 'name="MorvelMarkdown"' in xbel

    assert app.call("ReadMarkdown", str(second))["ok"]
    harness.wait_until(lambda: uri_of(second) in recent_uris(app), 10,
                       message="the second document in the recent files")
    assert not app.call("ReadMarkdown", str(missing))["ok"]
    assert uri_of(missing) not in recent_uris(app)
