"""The enlarged view in the real app: a click on an image or on a drawn
diagram opens it above the page, the wheel zooms it, Escape closes it and
the keyboard is the document's again; a linked image follows its link."""
import harness
from pointer import click, focus_window, key, xdotool
from test_load import png

VIEW = "body > .enlarged-view"
PICTURE = f"{VIEW} > .enlarged-picture"


def picture_width(app) -> float:
    return app.script(f"return document.querySelector('{PICTURE}').getBoundingClientRect().width")


def screen_width(app) -> float:
    """The picture's width in screen pixels, whatever the view's zoom."""
    return app.script(f"""return document.querySelector('{PICTURE}').getBoundingClientRect().width
                          * outerWidth / innerWidth""")


def close_and_scroll(app):
    key(app, "Escape")
    harness.wait_until(lambda: app.script(f"return !document.querySelector('{VIEW}')"), 5,
                       message="the view closed")
    top = app.script("return document.querySelector('.markdown-body').scrollTop")
    key(app, "Next")
    harness.wait_until(
        lambda: app.script("return document.querySelector('.markdown-body').scrollTop") > top, 5,
        message="Page Down scrolling the document again")
    app.script("document.querySelector('.markdown-body').scrollTop = 0")


def test_images_and_diagrams_open_zoom_and_close(launch, tmp_path):
    (tmp_path / "wide.png").write_bytes(png(300, 120))
    filler = "\n\n".join(f"Paragraph {n} of the filler." for n in range(60))
    path = tmp_path / "pictures.md"
    path.write_text("# Pictures\n\n![wide](wide.png)\n\n"
                    "```mermaid\ngraph LR\n  Start --> Finish\n```\n\n"
                    f"[![linked](wide.png)](other.md)\n\n{filler}\n")
    (tmp_path / "other.md").write_text("# Other document\n")
    app = launch(path)
    app.wait_for_document()
    harness.wait_until(lambda: app.script(
        "return !!document.querySelector('.markdown-body div.language-mermaid svg')"), 30,
        message="the diagram drawn")
    markup = app.script("return document.querySelector('.markdown-body').innerHTML")

    click(app, ".markdown-body p > img[alt=wide]")
    harness.wait_until(lambda: app.script(f"return !!document.querySelector('{PICTURE}')"), 10,
                       message="the image's view")
    # Fitted to the window: far wider than the image's 300 pixels.
    fitted = picture_width(app)
    assert fitted > 600
    wid = focus_window(app)
    xdotool(app.display, "mousemove", "--window", wid, "--sync", "600", "400")
    xdotool(app.display, "click", "4")  # wheel up
    harness.wait_until(lambda: picture_width(app) > fitted * 1.1, 5, message="the wheel zooming")
    # Ctrl+plus zooms the whole view; the picture grows on screen with it.
    on_screen = screen_width(app)
    xdotool(app.display, "key", "ctrl+plus")
    harness.wait_until(lambda: screen_width(app) > on_screen * 1.05, 5,
                       message="Ctrl+plus enlarging the picture")
    xdotool(app.display, "key", "ctrl+0")
    assert app.script("return document.querySelector('.markdown-body').innerHTML") == markup
    close_and_scroll(app)

    click(app, ".markdown-body div.language-mermaid svg")
    harness.wait_until(lambda: app.script(f"return !!document.querySelector('{VIEW} > svg')"), 10,
                       message="the diagram's view, as a vector drawing")
    assert "Start" in app.script(f"return document.querySelector('{VIEW}').textContent")
    close_and_scroll(app)

    click(app, ".markdown-body a > img[alt=linked]")
    app.wait_for_text("Other document")
    assert app.script(f"return !document.querySelector('{VIEW}')")
