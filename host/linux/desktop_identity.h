// How the desktop knows the app's windows: by the program name (the Wayland
// application id), the X11 window class that the desktop entry's
// StartupWMClass names, and the icon that every window of the app shows.
#pragma once

namespace morvel::gtk {

// Before GTK starts: GTK reads the names when it opens the display.
void nameProgramForDesktop();

// After GTK has started: the main window and every dialog show the app's
// icon. An installed app finds it in the icon theme; one run from its build
// folder or from an install elsewhere than the system's finds it beside the
// executable (share/icons, or ../share/icons).
void useApplicationIcon();

}  // namespace morvel::gtk
