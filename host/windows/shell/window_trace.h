// Lines for the window tests, on standard error, only when the environment
// names MORVEL_TRACE_WINDOW: Wine draws neither the title bar's theme nor
// lets another process read the menu bar, so the tests read them here.
#pragma once

#include <windows.h>

namespace morvel::win {

bool tracingWindow();

// printf-style; the line gets its line feed here.
void traceWindow(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The menu bar as the window holds it: one line per entry.
void traceMenuBar(HWND window);

}  // namespace morvel::win
