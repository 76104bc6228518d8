// What follows the end of one of the web view's processes. The browser
// process takes the web view with it: the user is told and the program
// ends. The page's renderer can be replaced: the page recovery decides
// whether the page loads again, as on the other desktop.
#pragma once

#include <windows.h>

#include <functional>

#include "app/error_box.h"
#include "app/page_recovery.h"
#include "app/shell.h"
#include "webview2.h"

namespace morvel::win {

class ProcessFailure {
 public:
  // `recovery` may be null: the page then stays as its renderer left it.
  ProcessFailure(HWND window, Shell& shell, PageRecovery* recovery,
                 std::function<void()> rendererEnded)
      : window_(window),
        shell_(shell),
        recovery_(recovery),
        rendererEnded_(std::move(rendererEnded)) {}

  HRESULT onProcessFailed(ICoreWebView2* view, ICoreWebView2ProcessFailedEventArgs* args);

 private:
  void recover(ICoreWebView2* view, ICoreWebView2ProcessFailedEventArgs* args);

  HWND window_;
  Shell& shell_;
  PageRecovery* recovery_;
  std::function<void()> rendererEnded_;
  QueuedErrorBox recoveryBox_;
};

}  // namespace morvel::win
