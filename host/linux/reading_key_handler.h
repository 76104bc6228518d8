// The window's reading keys (find, zoom, printing, closing) and zooming with
// Ctrl+wheel. Like the menu's Ctrl shortcuts, the keys are the window's
// before the focused widget sees them. The page's zoom stays as set for the
// rest of the run.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

#include "find_bar.h"
#include "window_key_router.h"

namespace morvel::gtk {

class ReadingKeyHandler final : public WindowKeyHandler {
 public:
  // Must outlive neither `window`, `view` nor `findBar`. `print` asks for
  // the document to be printed.
  ReadingKeyHandler(GtkWindow* window, WebKitWebView* view, FindBar& findBar,
                    std::function<void()> print);
  ReadingKeyHandler(const ReadingKeyHandler&) = delete;
  ReadingKeyHandler& operator=(const ReadingKeyHandler&) = delete;

  gboolean onWindowKeyPress(GdkEventKey* event) override;

 private:
  void zoom(double level);

  static gboolean onViewScroll(GtkWidget*, GdkEventScroll* event, gpointer self);

  GtkWindow* window_;
  WebKitWebView* view_;
  FindBar& findBar_;
  std::function<void()> print_;
  double pendingScroll_ = 0;  // smooth scrolling's share of a wheel step
};

}  // namespace morvel::gtk
