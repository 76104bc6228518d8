// What the web view may do with an address: the page stays on its origin,
// frames may show inert content, and a new window never opens; a web or mail
// address asked for in one goes to the desktop's browser instead.
#pragma once

#include <string_view>

namespace morvel {

// Addresses a new-window request hands to the browser (which checks them
// again before it starts anything).
bool isBrowserAddress(std::string_view uri);

// Inert content a frame may show: nothing of it can reach the host.
bool isInertFrameAddress(std::string_view uri);

enum class NavigationDecision { Allow, Ignore };

// A navigation of the page or of one of its frames.
NavigationDecision decideNavigation(std::string_view uri);

enum class NewWindowDecision { OpenInBrowser, Ignore };

// A link or script that asks for a new window.
NewWindowDecision decideNewWindow(std::string_view uri);

}  // namespace morvel
