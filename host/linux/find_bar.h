// The find bar above the page: a GtkSearchBar whose entry drives the page's
// find script (find.js), which searches the document's column only, never
// the contents beside it. Matches are highlighted as the user types,
// case-insensitively and wrapping at the ends; the bar shows "n / total",
// with "…" while a large document is still being counted. Enter and
// Shift+Enter go to the next and previous match; Escape closes the bar and
// gives the keyboard back to the page.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string_view>

#include "reading/find_position.h"

namespace morvel::gtk {

class FindBar {
 public:
  // The bar must outlive neither the view nor its own widget's owner.
  explicit FindBar(WebKitWebView* view);
  ~FindBar();
  FindBar(const FindBar&) = delete;
  FindBar& operator=(const FindBar&) = delete;

  // The bar's widget, to be packed above or below the view.
  GtkWidget* widget() const { return bar_; }

  // Shows the bar with its text selected and the keyboard in the entry.
  void open();

 private:
  void search();
  void step(bool forward);
  void closed();
  // Runs the find script's `action` with `text`; its answer shows in the bar.
  void ask(const char* action, std::string_view text);
  void answered(unsigned asked, std::string_view answer);
  void showPosition();
  bool finding() const;
  // While the page counts, the bar asks it again for the count so far.
  void followCount();

  static void onSearchChanged(GtkSearchEntry*, gpointer self);
  static gboolean onEntryKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static void onSearchMode(GObject*, GParamSpec*, gpointer self);
  static void onAnswer(GObject* view, GAsyncResult* result, gpointer call);
  static gboolean onFollowCount(gpointer self);

  WebKitWebView* view_;
  GtkWidget* bar_;
  GtkWidget* entry_;
  GtkWidget* position_;
  FindPosition matches_;
  // Calls still on their way when the bar goes are cancelled.
  GCancellable* calls_;
  // Each search takes a number; an answer to an older one comes too late.
  unsigned searches_ = 0;
  guint followTimer_ = 0;
};

}  // namespace morvel::gtk
