"""A small GTK window that offers one file for dragging, as a file manager
does: the test presses the mouse on it and releases over the app, and the
drop reaches the app through XDND like any desktop drop.

Usage: drag_source.py URI"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def main():
    uri = sys.argv[1]
    window = Gtk.Window(title="drag-source")
    window.set_default_size(160, 90)
    window.move(0, 0)
    button = Gtk.Button(label="file")
    button.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    button.drag_source_add_uri_targets()
    button.connect("drag-data-get", lambda _w, _c, data, _i, _t: data.set_uris([uri]))
    button.connect("drag-end", lambda *_: print("drag-end", flush=True))
    window.add(button)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    print("ready", flush=True)
    Gtk.main()


if __name__ == "__main__":
    main()
