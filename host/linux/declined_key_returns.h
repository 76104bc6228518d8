// The web view hands every key press to the page and, when the page leaves
// it unhandled, sends it through the window once more, marking itself to let
// the next press that reaches it go on to the window instead of the page.
// The answer comes a moment later. If the focus moved on meanwhile (Ctrl+F
// opening the find bar between Ctrl's press and the page's answer), the
// returned press reaches the new focus instead, the mark stays, and the view
// keeps the user's next key press on the page from it: after Escape closed
// the find bar, the first Page Up never scrolled. This hands such a returned
// press to the view itself, where it ends as it would have, marks cleared.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstddef>
#include <deque>

#include "window_key_router.h"

namespace morvel::gtk {

// The first of the window's key handlers: a returned press must reach the
// view before anything else reads it.
class DeclinedKeyReturns final : public WindowKeyHandler {
 public:
  DeclinedKeyReturns(GtkWindow* window, WebKitWebView* view);
  DeclinedKeyReturns(const DeclinedKeyReturns&) = delete;
  DeclinedKeyReturns& operator=(const DeclinedKeyReturns&) = delete;

  gboolean onWindowKeyPress(GdkEventKey* event) override;

 private:
  // What tells one key press from another: a returned press is a copy of the
  // one the view took.
  struct Stamp {
    guint32 time;
    guint16 keycode;
    guint keyval;
    guint state;
    bool operator==(const Stamp&) const = default;
  };

  static Stamp stampOf(const GdkEventKey* event);
  bool forget(const Stamp& stamp);

  static gboolean onViewKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);

  // Presses that went to the page and may come back; the page's answers
  // come in order, so the oldest are the ones handled long ago.
  static constexpr std::size_t kMostWithPage = 32;
  std::deque<Stamp> withPage_;
  GtkWindow* window_;
  WebKitWebView* view_;
};

}  // namespace morvel::gtk
