// How the desktop knows the app's windows: by the program name (the Wayland
// application id, the first half of X11's WM_CLASS), the window class that
// the desktop entry's StartupWMClass names, and the icon that every window
// of the app shows.
#pragma once

namespace morvel::gtk {

// Before GTK starts: it reads the program name when it opens the display.
void nameProgramForDesktop();

// After GTK has started, which sets a window class of its own: the class,
// and the icon of the main window and every dialog. An installed app finds
// the icon in the icon theme; one run from its build folder or from an
// install elsewhere than the system's finds it beside the executable
// (share/icons, or ../share/icons).
void identifyWindowsToDesktop();

}  // namespace morvel::gtk
