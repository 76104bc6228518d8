#include "shortcut_keys.h"

#include <optional>

#include "key_events.h"
#include "main_loop.h"

namespace morvel::gtk {
namespace {

bool pageGoesFirst(ModifierSet modifiers) { return (modifiers & (kCtrl | kAlt)) == 0; }

void run(const MenuItem& item) {
  if (item.command) item.command(item);
}

}  // namespace

ShortcutKeys::ShortcutKeys(const MenuBar& bar, GtkWindow* window, WebKitWebView* view)
    : table_(bar), window_(window), view_(view) {
  g_signal_connect(window_, "key-release-event", G_CALLBACK(onWindowKeyRelease), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(onWindowFocusOut), this);
  // The web view stops every key it takes; it sends a key again, and then
  // lets this handler see it, only when the page did not handle it.
  g_signal_connect_after(view_, "key-press-event", G_CALLBACK(onPageLeftKey), this);
}

gboolean ShortcutKeys::onWindowKeyPress(GdkEventKey* event) {
  const std::optional<Key> key = shortcutKeyOf(typedKey(event));
  if (!key) return GDK_EVENT_PROPAGATE;
  const ModifierSet modifiers = modifiersOf(event->state);
  const bool pageHasFocus = gtk_widget_has_focus(GTK_WIDGET(view_));
  if (pageHasFocus && pageGoesFirst(modifiers)) return GDK_EVENT_PROPAGATE;
  // A text entry of the window's own (the find bar) types every capital.
  if (pageGoesFirst(modifiers) && GTK_IS_EDITABLE(gtk_window_get_focus(window_))) {
    return GDK_EVENT_PROPAGATE;
  }

  const ShortcutTable::Press press = table_.keyDown(*key, modifiers);
  if (!press.item) return GDK_EVENT_PROPAGATE;
  if (press.runs()) run(*press.item);
  return GDK_EVENT_STOP;  // repeats of a shortcut stay away from the page too
}

gboolean ShortcutKeys::onPageLeftKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* self = static_cast<ShortcutKeys*>(data);
  const std::optional<Key> key = shortcutKeyOf(typedKey(event));
  if (!key) return GDK_EVENT_PROPAGATE;
  const ModifierSet modifiers = modifiersOf(event->state);
  if (!pageGoesFirst(modifiers)) return GDK_EVENT_PROPAGATE;  // the window's already

  const ShortcutTable::Press press = self->table_.keyDown(*key, modifiers);
  if (!press.item) return GDK_EVENT_PROPAGATE;
  if (press.runs()) {
    // The key comes back from the web view's message handling: a dialog's
    // nested loop started there would hold up the view's further messages.
    queueOnMainLoop([item = press.item] { run(*item); });
  }
  return GDK_EVENT_STOP;
}

gboolean ShortcutKeys::onWindowKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data) {
  if (const std::optional<Key> key = shortcutKeyOf(typedKey(event)))
    static_cast<ShortcutKeys*>(data)->table_.keyUp(*key);
  return GDK_EVENT_PROPAGATE;
}

gboolean ShortcutKeys::onWindowFocusOut(GtkWidget*, GdkEventFocus*, gpointer data) {
  // Keys released while another window has the focus are never seen here.
  static_cast<ShortcutKeys*>(data)->table_.releaseAll();
  return GDK_EVENT_PROPAGATE;
}

}  // namespace morvel::gtk
