#include "reading_key_handler.h"

#include <cmath>
#include <utility>

#include "key_events.h"
#include "main_loop.h"
#include "reading/reading_keys.h"
#include "reading/zoom_notice.h"
#include "reading/zoom_steps.h"

namespace morvel::gtk {

ReadingKeyHandler::ReadingKeyHandler(GtkWindow* window, WebKitWebView* view, FindBar& findBar,
                                     std::function<void()> print)
    : window_(window), view_(view), findBar_(findBar), print_(std::move(print)) {
  // Before the view's own handler, which would scroll the page.
  gtk_widget_add_events(GTK_WIDGET(view_), GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
  g_signal_connect(view_, "scroll-event", G_CALLBACK(onViewScroll), this);
}

void ReadingKeyHandler::zoom(double level) {
  if (sameZoom(level, webkit_web_view_get_zoom_level(view_))) return;
  // The page holds the reader's place before the new level lays it out:
  // the notice reaches the web process before the level, both travelling in
  // order on the view's one connection.
  const std::string notice = zoomNoticeScript(level);
  webkit_web_view_evaluate_javascript(view_, notice.data(), static_cast<gssize>(notice.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  webkit_web_view_set_zoom_level(view_, level);
}

gboolean ReadingKeyHandler::onWindowKeyPress(GdkEventKey* event) {
  const std::optional<ReadingCommand> command =
      readingCommandFor(typedKey(event), modifiersOf(event->state));
  if (!command) return GDK_EVENT_PROPAGATE;
  const double level = webkit_web_view_get_zoom_level(view_);
  switch (*command) {
    case ReadingCommand::kFind:
      findBar_.open();
      break;
    case ReadingCommand::kZoomIn:
      zoom(zoomedIn(level));
      break;
    case ReadingCommand::kZoomOut:
      zoom(zoomedOut(level));
      break;
    case ReadingCommand::kZoomReset:
      zoom(kDefaultZoom);
      break;
    case ReadingCommand::kPrint:
      print_();
      break;
    case ReadingCommand::kClose:
      // The same road as the close button: the window's delete-event. It
      // waits until the key press has been handled to the end: the
      // accessibility bus sees every key, and a process that ends in the
      // middle of one leaves that bus waiting for it.
      queueOnMainLoop([window = window_] { gtk_window_close(window); });
      break;
  }
  return GDK_EVENT_STOP;
}

gboolean ReadingKeyHandler::onViewScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
  auto* self = static_cast<ReadingKeyHandler*>(data);
  if (modifiersOf(event->state) != kCtrl) return GDK_EVENT_PROPAGATE;
  int steps = 0;  // positive: towards the user, smaller
  if (event->direction == GDK_SCROLL_UP) {
    steps = -1;
  } else if (event->direction == GDK_SCROLL_DOWN) {
    steps = 1;
  } else if (event->direction == GDK_SCROLL_SMOOTH) {
    // Touchpads scroll in fractions of a wheel step: zoom once per whole one.
    self->pendingScroll_ += event->delta_y;
    steps = static_cast<int>(std::trunc(self->pendingScroll_));
    self->pendingScroll_ -= steps;
  } else {
    return GDK_EVENT_STOP;  // sideways: no zoom, and no sideways scroll either
  }
  double level = webkit_web_view_get_zoom_level(self->view_);
  for (; steps < 0; ++steps) level = zoomedIn(level);
  for (; steps > 0; --steps) level = zoomedOut(level);
  self->zoom(level);
  return GDK_EVENT_STOP;
}

}  // namespace morvel::gtk
