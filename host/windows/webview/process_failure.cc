#include "process_failure.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "com_ptr.h"
#include "navigation/app_origin.h"
#include "support/utf16.h"

namespace morvel::win {
namespace {

constexpr const wchar_t* kBrowserEndedText =
    L"The WebView2 process crashed and the application needs to be restarted.";

PageEnd pageEndOf(ICoreWebView2ProcessFailedEventArgs* args) {
  const auto detailed =
      ComPtr<ICoreWebView2ProcessFailedEventArgs>::retain(args)
          .as<ICoreWebView2ProcessFailedEventArgs2>(IID_ICoreWebView2ProcessFailedEventArgs2);
  COREWEBVIEW2_PROCESS_FAILED_REASON reason = COREWEBVIEW2_PROCESS_FAILED_REASON_UNEXPECTED;
  if (detailed && SUCCEEDED(detailed->get_Reason(&reason)) &&
      reason == COREWEBVIEW2_PROCESS_FAILED_REASON_OUT_OF_MEMORY) {
    return PageEnd::OutOfMemory;
  }
  // The window never ends the renderer itself.
  return PageEnd::Crashed;
}

}  // namespace

HRESULT ProcessFailure::onProcessFailed(ICoreWebView2* view,
                                        ICoreWebView2ProcessFailedEventArgs* args) {
  COREWEBVIEW2_PROCESS_FAILED_KIND kind;
  if (FAILED(args->get_ProcessFailedKind(&kind))) return S_OK;
  if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
    MessageBoxW(window_, kBrowserEndedText, L"Error", MB_OK | MB_ICONERROR);
    std::fflush(nullptr);
    std::_Exit(-1);
  }
  // A frame's renderer or an unresponsive page ends nothing of the page.
  if (kind != COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED) return S_OK;
  if (rendererEnded_) rendererEnded_();
  recover(view, args);
  return S_OK;
}

void ProcessFailure::recover(ICoreWebView2* view, ICoreWebView2ProcessFailedEventArgs* args) {
  if (recovery_ == nullptr) return;
  std::optional<PageRestart> restart =
      recovery_->onPageEnded(pageEndOf(args), PageRecoveryPolicy::Clock::now());
  if (!restart) return;
  view->Navigate(utf16::fromUtf8(kStartAddress).c_str());
  if (restart->report) {
    // Not from inside the web view's event: the box runs a loop of its own.
    // Handed over from another thread, it waits in the window's queue.
    try {
      std::thread([this, report = *restart->report]() mutable {
        recoveryBox_.show(&shell_, std::move(report));
      }).detach();
    } catch (const std::system_error&) {
      recoveryBox_.show(&shell_, std::move(*restart->report));
    }
  }
}

}  // namespace morvel::win
