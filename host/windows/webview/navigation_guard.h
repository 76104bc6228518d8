// Where the web view may go, as the core's navigation policy decides: the
// page stays on its origin (a document's links only jump inside it), frames
// show inert content at most, a Markdown file dropped on the window is read
// by the page, and a new window never opens: web and mail addresses go to
// the desktop's browser.
#pragma once

#include "app/shell.h"
#include "webview2.h"

namespace morvel::win {

class NavigationGuard {
 public:
  explicit NavigationGuard(Shell& shell) : shell_(shell) {}

  // `frame`: the navigation of a frame in the page rather than of the page.
  HRESULT onNavigationStarting(ICoreWebView2* view, ICoreWebView2NavigationStartingEventArgs* args,
                               bool frame);
  HRESULT onNewWindowRequested(ICoreWebView2NewWindowRequestedEventArgs* args);

 private:
  Shell& shell_;
};

}  // namespace morvel::win
