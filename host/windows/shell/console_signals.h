// An interrupt (Ctrl+C, Ctrl+Break) or a termination (the console closed,
// log-off, shut-down) quits the application as closing the window does.
#pragma once

#include <functional>

namespace morvel::win {

// `quit` is called on the system's handler thread; it should hand the quit
// to the window thread.
void quitOnConsoleSignals(std::function<void()> quit);

}  // namespace morvel::win
