#include "navigation_guard.h"

#include <nlohmann/json.hpp>
#include <string>

#include "cotask_string.h"
#include "navigation/navigation_policy.h"
#include "support/utf16.h"

namespace morvel::win {
namespace {

std::string utf8(const CoTaskString& text) { return utf16::toUtf8(text.view()); }

}  // namespace

HRESULT NavigationGuard::onNavigationStarting(ICoreWebView2* view,
                                              ICoreWebView2NavigationStartingEventArgs* args,
                                              bool frame) {
  CoTaskString uri;
  if (FAILED(args->get_Uri(uri.put()))) return args->put_Cancel(TRUE);
  const std::string target = utf8(uri);
  const DecidedNavigation decided = decideNavigation(target);
  // A file dropped on the window: WebView2 would show it as it is.
  if (decided.decision == NavigationDecision::OpenDocument) {
    if (!frame) shell_.emitEvent("openDocument", nlohmann::json::array({decided.document}));
    return args->put_Cancel(TRUE);
  }

  bool allowed = decided.decision == NavigationDecision::Allow;
  // A link followed or a form sent by the user; WebView2 names no kinds
  // beyond that. The start page and the page's own loads are not the user's.
  BOOL byUser = FALSE;
  if (!frame && SUCCEEDED(args->get_IsUserInitiated(&byUser)) && byUser) {
    CoTaskString shown;
    view->get_Source(shown.put());
    allowed = decideLinkNavigation(target, utf8(shown)) == NavigationDecision::Allow;
  }
  return allowed ? S_OK : args->put_Cancel(TRUE);
}

HRESULT NavigationGuard::onNewWindowRequested(ICoreWebView2NewWindowRequestedEventArgs* args) {
  // Handled without a new window: window.open gets none.
  args->put_Handled(TRUE);
  CoTaskString uri;
  if (FAILED(args->get_Uri(uri.put()))) return S_OK;
  const std::string target = utf8(uri);
  if (decideNewWindow(target) == NewWindowDecision::OpenInBrowser) shell_.openUrl(target);
  return S_OK;
}

}  // namespace morvel::win
