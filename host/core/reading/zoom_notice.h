// What the shell runs in the page right before it changes the page's zoom:
// an event on the window with the new level, so that the page holds the
// reader's place across the new layout and shows the level for a moment.
#pragma once

#include <string>

namespace morvel {

// A script dispatching "morvel:zoom" with `{ level }` on the page's window.
std::string zoomNoticeScript(double level);

}  // namespace morvel
