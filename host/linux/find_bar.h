// The find bar above the page: a GtkSearchBar whose entry drives the web
// engine's own find (WebKitFindController). Matches are highlighted as the
// user types, case-insensitively and wrapping at the ends; the bar shows
// "n / total". Enter and Shift+Enter go to the next and previous match;
// Escape closes the bar and gives the keyboard back to the page.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "reading/find_position.h"

namespace morvel::gtk {

class FindBar {
 public:
  // The bar must outlive neither the view nor its own widget's owner.
  explicit FindBar(WebKitWebView* view);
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
  void showPosition();

  static void onSearchChanged(GtkSearchEntry*, gpointer self);
  static gboolean onEntryKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static void onCountedMatches(WebKitFindController*, guint count, gpointer self);
  static void onSearchMode(GObject*, GParamSpec*, gpointer self);

  WebKitWebView* view_;
  WebKitFindController* finder_;
  GtkWidget* bar_;
  GtkWidget* entry_;
  GtkWidget* position_;
  FindPosition matches_;
};

}  // namespace morvel::gtk
