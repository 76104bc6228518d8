// The window's key presses, handed to its key handlers in one stated order
// before GtkWindow's own handler passes the key to the focused widget.
#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace morvel::gtk {

class WindowKeyHandler {
 public:
  // GDK_EVENT_STOP ends the press there: later handlers and the focused
  // widget never see it.
  virtual gboolean onWindowKeyPress(GdkEventKey* event) = 0;

 protected:
  ~WindowKeyHandler() = default;
};

class WindowKeyRouter {
 public:
  // `handlers` see each press in their order; null ones are skipped. All
  // must outlive the router, which must outlive `window`.
  WindowKeyRouter(GtkWindow* window, std::vector<WindowKeyHandler*> handlers);
  WindowKeyRouter(const WindowKeyRouter&) = delete;
  WindowKeyRouter& operator=(const WindowKeyRouter&) = delete;

 private:
  static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);

  std::vector<WindowKeyHandler*> handlers_;
};

}  // namespace morvel::gtk
