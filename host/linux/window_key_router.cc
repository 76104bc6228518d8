/*
 * Offers a key press to the handlers in list order until one stops it; if none does, GTK carries
 * on with the event.
 */
#include "window_key_router.h"

#include <algorithm>
#include <utility>

namespace morvel::gtk {

WindowKeyRouter::WindowKeyRouter(GtkWindow* window, std::vector<WindowKeyHandler*> handlers)
    : handlers_(std::move(handlers)) {
  // Removed once here, so onKeyPress can call through the pointers unchecked.
  std::erase(handlers_, nullptr);
  g_signal_connect(window, "key-press-event", G_CALLBACK(onKeyPress), this);
}

gboolean WindowKeyRouter::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  for (WindowKeyHandler* handler : static_cast<WindowKeyRouter*>(data)->handlers_) {
    if (handler->onWindowKeyPress(event) == GDK_EVENT_STOP) return GDK_EVENT_STOP;
  }
  return GDK_EVENT_PROPAGATE;
}

}  // namespace morvel::gtk
