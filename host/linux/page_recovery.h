// Brings the page back when its web process ends while the window is open:
// the page loads again and reads the same document. A page that ends again
// right after such a restart (a document that kills the web process every
// time) is not restarted in a loop: the user gets the error box, and the page
// comes back without the document.
#pragma once

#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "bridge/bridge.h"

namespace morvel::gtk {

class PageRecovery {
 public:
  // How long a restarted page must live before it counts as recovered.
  static constexpr std::chrono::seconds kSettleTime{10};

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
  std::optional<std::chrono::steady_clock::time_point> lastRestart_;
};

}  // namespace morvel::gtk
