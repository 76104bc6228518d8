#include "navigation/navigation_policy.h"

#include "navigation/app_origin.h"

namespace morvel {
namespace {

std::string_view withoutFragment(std::string_view uri) { return uri.substr(0, uri.find('#')); }

}  // namespace

bool isBrowserAddress(std::string_view uri) {
  return uri.starts_with("http://") || uri.starts_with("https://") || uri.starts_with("mailto:");
}

bool isInertFrameAddress(std::string_view uri) {
  return uri.starts_with("about:") || uri.starts_with("data:");
}

NavigationDecision decideNavigation(std::string_view uri) {
  return isAppUri(uri) || isInertFrameAddress(uri) ? NavigationDecision::Allow
                                                   : NavigationDecision::Ignore;
}

NavigationDecision decideLinkNavigation(std::string_view uri, std::string_view shown) {
  const bool jumpInPage = isAppUri(uri) && uri.find('#') != std::string_view::npos &&
                          withoutFragment(uri) == withoutFragment(shown);
  return jumpInPage ? NavigationDecision::Allow : NavigationDecision::Ignore;
}

NewWindowDecision decideNewWindow(std::string_view uri) {
  return isBrowserAddress(uri) ? NewWindowDecision::OpenInBrowser : NewWindowDecision::Ignore;
}

}  // namespace morvel
