#include "declined_key_returns.h"

#include <algorithm>

namespace morvel::gtk {

DeclinedKeyReturns::DeclinedKeyReturns(GtkWindow* window, WebKitWebView* view)
    : window_(window), view_(view) {
  // Before the view's class handler, which sends the press to the page.
  g_signal_connect(view_, "key-press-event", G_CALLBACK(onViewKeyPress), this);
}

DeclinedKeyReturns::Stamp DeclinedKeyReturns::stampOf(const GdkEventKey* event) {
  return {event->time, event->hardware_keycode, event->keyval, event->state};
}

bool DeclinedKeyReturns::forget(const Stamp& stamp) {
  const auto found = std::find(withPage_.begin(), withPage_.end(), stamp);
  if (found == withPage_.end()) return false;
  withPage_.erase(found);
  return true;
}

gboolean DeclinedKeyReturns::onViewKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* self = static_cast<DeclinedKeyReturns*>(data);
  // Events made up without a time cannot be told apart; they are left alone.
  if (event->time == GDK_CURRENT_TIME) return GDK_EVENT_PROPAGATE;
  const Stamp stamp = stampOf(event);
  // A press seen for the second time is its return: the view passes it on.
  if (self->forget(stamp)) return GDK_EVENT_PROPAGATE;
  self->withPage_.push_back(stamp);
  if (self->withPage_.size() > kMostWithPage) self->withPage_.pop_front();
  return GDK_EVENT_PROPAGATE;
}

gboolean DeclinedKeyReturns::onWindowKeyPress(GdkEventKey* event) {
  GtkWidget* view = GTK_WIDGET(view_);
  if (event->time == GDK_CURRENT_TIME || gtk_window_get_focus(window_) == view) {
    return GDK_EVENT_PROPAGATE;
  }
  const Stamp stamp = stampOf(event);
  if (std::find(withPage_.begin(), withPage_.end(), stamp) == withPage_.end()) {
    return GDK_EVENT_PROPAGATE;
  }
  // The page's key, not the new focus's: it ends in the view, which takes
  // back its mark there, and whatever waits for keys the page left (the
  // menu's Shift keys) still sees it.
  gtk_widget_event(view, reinterpret_cast<GdkEvent*>(event));
  return GDK_EVENT_STOP;
}

}  // namespace morvel::gtk
