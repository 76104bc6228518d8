// What the web view may do with an address: the page stays on its origin,
// frames may show inert content, and a new window never opens; a web or mail
// address asked for in one goes to the desktop's browser instead. A Markdown
// file dropped on the window is read by the page rather than shown.
#pragma once

#include <string>
#include <string_view>

namespace morvel {

// Addresses a new-window request hands to the browser (which checks them
// again before it starts anything).
bool isBrowserAddress(std::string_view uri);

// Inert content a frame may show: nothing of it can reach the host.
bool isInertFrameAddress(std::string_view uri);

enum class NavigationDecision {
  Allow,
  Ignore,
  OpenDocument,  // ignored, and the page reads `document` instead
};

struct DecidedNavigation {
  NavigationDecision decision = NavigationDecision::Ignore;
  std::string document;  // the path to read, for OpenDocument
};

// A navigation of the page or of one of its frames that no link or form of
// the document started: the start page, a reload, a frame's source, a file
// dropped on the window (a navigation to its file: address). A dropped
// Markdown document is resolved as a link to it would be (link_target.h).
DecidedNavigation decideNavigation(std::string_view uri);

// A link followed or a form sent in the page shown at `shown`. A document's
// links and forms never move the page away nor reload it: only a jump to a
// place in the page itself (a heading's fragment) is followed. Web and mail
// links leave through the new-window path.
NavigationDecision decideLinkNavigation(std::string_view uri, std::string_view shown);

enum class NewWindowDecision { OpenInBrowser, Ignore };

// A link or script that asks for a new window.
NewWindowDecision decideNewWindow(std::string_view uri);

}  // namespace morvel
