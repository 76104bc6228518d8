// Runs the menu's shortcuts from the keyboard, also while the page holds the
// focus. Keys with Ctrl or Alt are the window's before the web view sees
// them. Other keys (Shift+H, Shift+A) go to the page first, so typing
// capitals into it still works, and run their command only when the page
// leaves them unhandled; in a text entry of the window's own they are always
// typing. A held key counts once until it is released.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "menu/menu_model.h"
#include "window_key_router.h"

namespace morvel::gtk {

class ShortcutKeys final : public WindowKeyHandler {
 public:
  // `bar` must outlive this object, which must outlive `window` and `view`.
  ShortcutKeys(const MenuBar& bar, GtkWindow* window, WebKitWebView* view);
  ShortcutKeys(const ShortcutKeys&) = delete;
  ShortcutKeys& operator=(const ShortcutKeys&) = delete;

  // Forgets the keys held down: after one of our dialogs had the keyboard,
  // their releases went to it, and a window manager need not tell us.
  void releaseAll() { table_.releaseAll(); }

  // Before GtkWindow's own handler, which hands the key to the focused
  // widget.
  gboolean onWindowKeyPress(GdkEventKey* event) override;

 private:
  static gboolean onWindowKeyRelease(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean onWindowFocusOut(GtkWidget*, GdkEventFocus*, gpointer self);
  static gboolean onPageLeftKey(GtkWidget*, GdkEventKey* event, gpointer self);

  ShortcutTable table_;
  GtkWindow* window_;
  WebKitWebView* view_;
};

}  // namespace morvel::gtk
