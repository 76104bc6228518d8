#include "find_bar.h"

#include <string>
#include <string_view>

#include "embedded_host_scripts.h"

namespace morvel::gtk {
namespace {

constexpr guint32 kFindOptions =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;
// Enough for any document someone reads; the engine stops counting there.
constexpr guint kMostMatches = 100000;

}  // namespace

FindBar::FindBar(WebKitWebView* view)
    : view_(view), finder_(webkit_web_view_get_find_controller(view)) {
  entry_ = gtk_search_entry_new();
  gtk_entry_set_width_chars(GTK_ENTRY(entry_), 30);
  position_ = gtk_label_new("");
  gtk_label_set_width_chars(GTK_LABEL(position_), 9);

  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_box_pack_start(GTK_BOX(row), entry_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), position_, FALSE, FALSE, 0);

  bar_ = gtk_search_bar_new();
  gtk_container_add(GTK_CONTAINER(bar_), row);
  // Escape in the entry closes the bar.
  gtk_search_bar_connect_entry(GTK_SEARCH_BAR(bar_), GTK_ENTRY(entry_));
  gtk_widget_show_all(row);

  g_signal_connect(entry_, "search-changed", G_CALLBACK(onSearchChanged), this);
  g_signal_connect(entry_, "key-press-event", G_CALLBACK(onEntryKey), this);
  g_signal_connect(finder_, "counted-matches", G_CALLBACK(onCountedMatches), this);
  g_signal_connect(bar_, "notify::search-mode-enabled", G_CALLBACK(onSearchMode), this);
}

void FindBar::open() {
  const bool wasOpen = gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar_));
  gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar_), TRUE);
  gtk_widget_grab_focus(entry_);  // selects the text, ready to be typed over
  // Closing took the highlights away; the text kept from then finds again.
  if (!wasOpen) search();
}

void FindBar::search() {
  const std::string text = gtk_entry_get_text(GTK_ENTRY(entry_));
  matches_.clear();
  if (text.empty()) {
    webkit_find_controller_search_finish(finder_);
    gtk_label_set_text(GTK_LABEL(position_), "");
    return;
  }
  // The search starts at the document's first match (find.js). The script
  // reaches the web process before the search does: both travel in order on
  // the view's one connection.
  const std::string_view fromDocumentStart = hostScript("find.js");
  webkit_web_view_evaluate_javascript(view_, fromDocumentStart.data(),
                                      static_cast<gssize>(fromDocumentStart.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
  webkit_find_controller_search(finder_, text.c_str(), kFindOptions, kMostMatches);
  webkit_find_controller_count_matches(finder_, text.c_str(), kFindOptions, kMostMatches);
  showPosition();
}

void FindBar::step(bool forward) {
  if (matches_.total() == 0) return;
  if (forward) {
    webkit_find_controller_search_next(finder_);
    matches_.next();
  } else {
    webkit_find_controller_search_previous(finder_);
    matches_.previous();
  }
  showPosition();
}

void FindBar::closed() {
  webkit_find_controller_search_finish(finder_);
  matches_.clear();
  gtk_label_set_text(GTK_LABEL(position_), "");
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void FindBar::showPosition() { gtk_label_set_text(GTK_LABEL(position_), matches_.text().c_str()); }

void FindBar::onSearchChanged(GtkSearchEntry*, gpointer self) {
  static_cast<FindBar*>(self)->search();
}

gboolean FindBar::onEntryKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* self = static_cast<FindBar*>(data);
  if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter &&
      event->keyval != GDK_KEY_ISO_Enter) {
    return GDK_EVENT_PROPAGATE;
  }
  self->step((event->state & GDK_SHIFT_MASK) == 0);
  return GDK_EVENT_STOP;
}

void FindBar::onCountedMatches(WebKitFindController*, guint count, gpointer data) {
  auto* self = static_cast<FindBar*>(data);
  // An answer for a text since cleared or closed away comes too late.
  if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(self->bar_)) ||
      *gtk_entry_get_text(GTK_ENTRY(self->entry_)) == '\0') {
    return;
  }
  self->matches_.start(count);
  self->showPosition();
}

void FindBar::onSearchMode(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<FindBar*>(data);
  if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(self->bar_))) self->closed();
}

}  // namespace morvel::gtk
