// The window's own chrome (title bar, menu bar, dialogs) follows the
// desktop's light or dark preference; the page itself stays light.
#pragma once

namespace morvel::gtk {

// Reads the preference now and follows its changes for the life of the
// process. Window thread only.
void followDesktopColorScheme();

}  // namespace morvel::gtk
