// The title bar follows the user's app theme: dark when "AppsUseLightTheme"
// is 0, on the Windows versions that have a dark title bar, never in high
// contrast.
#pragma once

#include <windows.h>

namespace morvel::win {

// Reads the theme, the version and high contrast now and sets the window's
// attribute when there is one to set.
void applyTitleBarTheme(HWND window);

// Whether a WM_SETTINGCHANGE announces a change of the app theme.
bool announcesThemeChange(LPARAM settingChangeArea);

}  // namespace morvel::win
