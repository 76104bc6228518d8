#include "navigation/navigation_policy.h"

#include "navigation/app_origin.h"
#include "navigation/link_target.h"
#include "support/ascii.h"

namespace morvel {
namespace {

// Without a "#", find gives npos and substr keeps the whole address.
std::string_view withoutFragment(std::string_view uri) { return uri.substr(0, uri.find('#')); }

}  // namespace

bool isBrowserAddress(std::string_view uri) {
  return uri.starts_with("http://") || uri.starts_with("https://") || uri.starts_with("mailto:");
}

bool isInertFrameAddress(std::string_view uri) {
  return uri.starts_with("about:") || uri.starts_with("data:");
}

DecidedNavigation decideNavigation(std::string_view uri) {
  if (isAppUri(uri) || isInertFrameAddress(uri)) return {NavigationDecision::Allow, {}};
  // Only a file: address: a bare path never reaches the view, and a
  // relative one would be resolved against nothing.
  if (ascii::equalsIgnoringCase(uri.substr(0, 5), "file:")) {
    // Any other kind, a refused address included, falls through to Ignore.
    links::LinkTarget dropped = links::resolveLink(uri, "/");
    if (dropped.kind == links::LinkKind::Markdown) {
      return {NavigationDecision::OpenDocument, std::move(dropped.path)};
    }
  }
  return {NavigationDecision::Ignore, {}};
}

NavigationDecision decideLinkNavigation(std::string_view uri, std::string_view shown) {
  // The "#" is required, since following the same address without one would reload the page. With
  // p an app address shown as "p#a", "p#b" is allowed and "p" ignored.
  const bool jumpInPage = isAppUri(uri) && uri.find('#') != std::string_view::npos &&
                          withoutFragment(uri) == withoutFragment(shown);
  return jumpInPage ? NavigationDecision::Allow : NavigationDecision::Ignore;
}

NewWindowDecision decideNewWindow(std::string_view uri) {
  // Where the page's origin is itself an http address, it still is no web
  // address: the browser could not reach it.
  const bool web = isBrowserAddress(uri) && !isAppUri(uri);
  return web ? NewWindowDecision::OpenInBrowser : NewWindowDecision::Ignore;
}

}  // namespace morvel
