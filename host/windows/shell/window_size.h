// Sizes the main window to its size at 96 DPI scaled to the window's DPI,
// then centres it once in the work area of its monitor.
#pragma once

#include <windows.h>

#include "window/window_placement.h"

namespace morvel::win {

// The window's own DPI, else its monitor's, else the screen's.
unsigned dpiOfWindow(HWND window);

void sizeAndCentre(HWND window, WindowSize at96);

}  // namespace morvel::win
