// Printing the document (Ctrl+P). The page is asked first, through the DOM
// event "morvel:print": it holds the print until the whole document and its
// diagrams are in, then lets it go on. The view is then printed in the
// page's print style: through the desktop's print dialog, whose "Print to
// File" makes a PDF, or under automation, when MORVEL_PRINT_TO_FILE names a
// path, straight into that PDF without a dialog ("printed: <path>" on
// standard output once it is written).
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace morvel::gtk {

class PagePrinting {
 public:
  // Must outlive neither `window` nor `view`.
  PagePrinting(GtkWindow* window, WebKitWebView* view, bool automated);
  PagePrinting(const PagePrinting&) = delete;
  PagePrinting& operator=(const PagePrinting&) = delete;

  // Asks the page, then prints; a print already on its way takes no other.
  void print();

 private:
  void printReadyPage();
  void printToFile(WebKitPrintOperation* operation) const;

  static void onPageReady(GObject* view, GAsyncResult* result, gpointer self);

  GtkWindow* window_;
  WebKitWebView* view_;
  std::string outputFile_;  // "" outside automation: the dialog
  bool busy_ = false;
};

}  // namespace morvel::gtk
