// The desktop's list of recently used files (GtkRecentManager, kept in
// $XDG_DATA_HOME/recently-used.xbel), which the open dialog's "Recent" place
// and the desktop's own lists show.
#pragma once

#include <string>

namespace morvel::gtk {

// Adds a document as a Markdown file opened by this program; a relative
// path is taken from the process's current folder. On the window thread.
void addToRecentFiles(const std::string& path);

}  // namespace morvel::gtk
