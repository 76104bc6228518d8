#include "shortcut_keys.h"

#include <optional>

#include "key_events.h"

namespace morvel::gtk {
namespace {

std::optional<Key> asKey(guint keyval) {
  const guint upper = gdk_keyval_to_upper(keyval);
  if ((upper >= GDK_KEY_A && upper <= GDK_KEY_Z) || (upper >= GDK_KEY_0 && upper <= GDK_KEY_9)) {
    return static_cast<Key>(upper);
  }
  return std::nullopt;
}

// The letter of the key, also on layouts without Latin letters: then the
// same physical key in the first layout group names it.
std::optional<Key> keyOf(const GdkEventKey* event) {
  if (const std::optional<Key> key = asKey(event->keyval)) return key;
  if (const guint latin = firstGroupKeyval(event)) return asKey(latin);
  return std::nullopt;
}

bool pageGoesFirst(ModifierSet modifiers) { return (modifiers & (kCtrl | kAlt)) == 0; }

void run(const MenuItem& item) {
  if (item.command) item.command(item);
}

}  // namespace

ShortcutKeys::ShortcutKeys(const MenuBar& bar, GtkWindow* window, WebKitWebView* view)
    : table_(bar), window_(window), view_(view) {
  // Before GtkWindow's own handler, which hands the key to the focused widget.
  g_signal_connect(window_, "key-press-event", G_CALLBACK(onWindowKeyPress), this);
  g_signal_connect(window_, "key-release-event", G_CALLBACK(onWindowKeyRelease), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(onWindowFocusOut), this);
  // The web view stops every key it takes; it sends a key again, and then
  // lets this handler see it, only when the page did not handle it.
  g_signal_connect_after(view_, "key-press-event", G_CALLBACK(onPageLeftKey), this);
}

gboolean ShortcutKeys::onWindowKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* self = static_cast<ShortcutKeys*>(data);
  const std::optional<Key> key = keyOf(event);
  if (!key) return GDK_EVENT_PROPAGATE;
  const ModifierSet modifiers = modifiersOf(event->state);
  const bool pageHasFocus = gtk_widget_has_focus(GTK_WIDGET(self->view_));
  if (pageHasFocus && pageGoesFirst(modifiers)) return GDK_EVENT_PROPAGATE;
  // A text entry of the window's own (the find bar) types every capital.
  if (pageGoesFirst(modifiers) && GTK_IS_EDITABLE(gtk_window_get_focus(self->window_))) {
    return GDK_EVENT_PROPAGATE;
  }

  const ShortcutTable::Press press = self->table_.keyDown(*key, modifiers);
  if (!press.item) return GDK_EVENT_PROPAGATE;
  if (press.runs()) run(*press.item);
  return GDK_EVENT_STOP;  // repeats of a shortcut stay away from the page too
}

gboolean ShortcutKeys::onPageLeftKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* self = static_cast<ShortcutKeys*>(data);
  const std::optional<Key> key = keyOf(event);
  if (!key) return GDK_EVENT_PROPAGATE;
  const ModifierSet modifiers = modifiersOf(event->state);
  if (!pageGoesFirst(modifiers)) return GDK_EVENT_PROPAGATE;  // the window's already

  const ShortcutTable::Press press = self->table_.keyDown(*key, modifiers);
  if (!press.item) return GDK_EVENT_PROPAGATE;
  if (press.runs()) {
    // The key comes back from the web view's message handling: a dialog's
    // nested loop started there would hold up the view's further messages.
    g_idle_add(
        [](gpointer item) -> gboolean {
          run(*static_cast<const MenuItem*>(item));
          return G_SOURCE_REMOVE;
        },
        const_cast<MenuItem*>(press.item));
  }
  return GDK_EVENT_STOP;
}

gboolean ShortcutKeys::onWindowKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data) {
  if (const std::optional<Key> key = keyOf(event))
    static_cast<ShortcutKeys*>(data)->table_.keyUp(*key);
  return GDK_EVENT_PROPAGATE;
}

gboolean ShortcutKeys::onWindowFocusOut(GtkWidget*, GdkEventFocus*, gpointer data) {
  // Keys released while another window has the focus are never seen here.
  static_cast<ShortcutKeys*>(data)->table_.releaseAll();
  return GDK_EVENT_PROPAGATE;
}

}  // namespace morvel::gtk
