/*
 * Passes the user's typing and key presses to the page's find script and shows the count it
 * reports. Requests leave through ask(), and their answers arrive later on the main loop in
 * onAnswer. A new text or a close raises searches_, which lets answered() drop replies to older
 * requests. An accepted answer updates the label and arms a single timer, whose status request
 * brings the next answer, so polling goes on while the bar is open with text.
 */
#include "find_bar.h"

#include <nlohmann/json.hpp>
#include <string>

#include "embedded_host_scripts.h"

namespace morvel::gtk {
namespace {

// How often the bar asks for the count while the page is still counting,
// and otherwise, while the bar is open (a save counts the matches again).
constexpr guint kCountingFollowMs = 150;
constexpr guint kOpenFollowMs = 500;

// Travels with one script call as its user data and is deleted in onAnswer, even when the call
// failed or was cancelled.
struct FindCall {
  FindBar* bar;
  unsigned search;
};

}  // namespace

FindBar::FindBar(WebKitWebView* view) : view_(view), calls_(g_cancellable_new()) {
  entry_ = gtk_search_entry_new();
  gtk_entry_set_width_chars(GTK_ENTRY(entry_), 30);
  position_ = gtk_label_new("");
  // Room for nine characters, such as "12 / 3456".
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
  g_signal_connect(bar_, "notify::search-mode-enabled", G_CALLBACK(onSearchMode), this);
}

FindBar::~FindBar() {
  // The timer and the calls under way point to this bar. A cancelled call still reaches onAnswer,
  // after the bar is gone.
  if (followTimer_ != 0) g_source_remove(followTimer_);
  g_cancellable_cancel(calls_);
  g_object_unref(calls_);
}

void FindBar::open() {
  // Must be read before the mode is set, since afterwards it would be true in either case.
  const bool wasOpen = gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar_));
  gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar_), TRUE);
  gtk_widget_grab_focus(entry_);  // selects the text, ready to be typed over
  // Closing took the highlights away; the text kept from then finds again.
  if (!wasOpen) search();
}

bool FindBar::finding() const {
  return gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar_)) &&
         *gtk_entry_get_text(GTK_ENTRY(entry_)) != '\0';
}

void FindBar::search() {
  // Raised before ask() copies it into the call. If this search takes number 5 and the next one 6,
  // an answer stamped 5 is ignored.
  ++searches_;
  const std::string text = gtk_entry_get_text(GTK_ENTRY(entry_));
  if (text.empty()) {
    ask("finish", "");
    matches_.clear();
    gtk_label_set_text(GTK_LABEL(position_), "");
    return;
  }
  // The first match and the count come with the answer; until then the
  // count of the text before is no longer true.
  matches_.show(0, 0, true);
  showPosition();
  ask("search", text);
}

void FindBar::step(bool forward) {
  if (!finding()) return;
  // The number stays the same, as the text does, so an answer to the search still under way
  // remains valid.
  ask("step", forward ? "forward" : "back");
}

void FindBar::closed() {
  ++searches_;
  ask("finish", "");
  matches_.clear();
  gtk_label_set_text(GTK_LABEL(position_), "");
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void FindBar::ask(const char* action, std::string_view text) {
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "action", "s", action);
  // The view need not end in a NUL, so exactly its length is copied; the variant then owns the
  // copy.
  g_variant_dict_insert_value(&arguments, "text",
                              g_variant_new_take_string(g_strndup(text.data(), text.size())));
  const std::string_view body = hostScript("find.js");
  webkit_web_view_call_async_javascript_function(
      view_, body.data(), static_cast<gssize>(body.size()), g_variant_dict_end(&arguments), nullptr,
      nullptr, calls_, onAnswer, new FindCall{this, searches_});
}

void FindBar::onAnswer(GObject* view, GAsyncResult* result, gpointer data) {
  auto* call = static_cast<FindCall*>(data);
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  // Cancelled: the bar is gone.
  const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (error) g_error_free(error);
  // The bar may be used only past this check: after a cancellation call->bar points to a destroyed
  // object.
  if (value && !cancelled && jsc_value_is_string(value)) {
    gchar* answer = jsc_value_to_string(value);
    call->bar->answered(call->search, answer);
    g_free(answer);
  }
  if (value) g_object_unref(value);
  delete call;
}

void FindBar::answered(unsigned asked, std::string_view answer) {
  // An answer for a text since changed, cleared or closed away comes too late.
  if (asked != searches_ || !finding()) return;
  // With exceptions off, malformed text gives a discarded value, which the object check below
  // turns away.
  const nlohmann::json count = nlohmann::json::parse(answer, nullptr, false);
  if (!count.is_object()) return;
  matches_.show(count.value("current", 0U), count.value("total", 0U),
                count.value("counting", false));
  showPosition();
  // Comes after show(), because the delay depends on whether the page is still counting.
  followCount();
}

void FindBar::followCount() {
  // One timer at most: answers to steps that arrive while it waits must not start a second round
  // of polling. The delay is fixed when the timer is set, 150 ms while counting and 500 ms
  // otherwise.
  if (followTimer_ != 0) return;
  followTimer_ =
      g_timeout_add(matches_.counting() ? kCountingFollowMs : kOpenFollowMs, onFollowCount, this);
}

gboolean FindBar::onFollowCount(gpointer data) {
  auto* self = static_cast<FindBar*>(data);
  // This source ends on return. A stale id would keep followCount() from arming again and make the
  // destructor remove a source that no longer exists.
  self->followTimer_ = 0;
  if (self->finding()) self->ask("status", "");
  return G_SOURCE_REMOVE;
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

void FindBar::onSearchMode(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<FindBar*>(data);
  // The notification comes for opening too; only closing needs the clean-up.
  if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(self->bar_))) self->closed();
}

}  // namespace morvel::gtk
