// Page calls over WebView2's web messages. The page posts "<id>\n<call>";
// the call runs on a worker and its answer goes back on the window thread
// as the web message "<id>\n<answer>" (as JSON when it holds a NUL). Only
// the page's own origin is heard: both the message and the document shown
// must come from it.
#pragma once

#include "app/shell.h"
#include "bridge/bridge.h"
#include "webview2.h"

namespace morvel::win {

class PageMessages {
 public:
  PageMessages(const Bridge& bridge, Shell& shell) : bridge_(bridge), shell_(shell) {}
  PageMessages(const PageMessages&) = delete;
  PageMessages& operator=(const PageMessages&) = delete;

  // Window thread; `view` lives as long as this.
  HRESULT onMessage(ICoreWebView2* view, ICoreWebView2WebMessageReceivedEventArgs* args);

 private:
  const Bridge& bridge_;
  Shell& shell_;
};

}  // namespace morvel::win
