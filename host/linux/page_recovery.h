// Brings the page back when its web process ends while the window is open,
// as navigation/page_recovery_policy.h decides: the page loads again with the
// same document, or without it and with the error box.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "bridge/bridge.h"
#include "navigation/page_recovery_policy.h"

namespace morvel::gtk {

class PageRecovery {
 public:
  PageRecovery(WebKitWebView* view, const Bridge& bridge,
               std::function<void(std::string message)> showError)
      : view_(view), bridge_(bridge), showError_(std::move(showError)) {}

  // Call from the view's "web-process-terminated", on the window thread.
  void onTerminated(WebKitWebProcessTerminationReason reason);

 private:
  void restart(bool withDocument);

  WebKitWebView* view_;
  const Bridge& bridge_;
  std::function<void(std::string)> showError_;
  PageRecoveryPolicy policy_;
};

}  // namespace morvel::gtk
