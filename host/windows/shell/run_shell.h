// The desktop shell on Win32 and WebView2: one window with the web view
// showing the embedded page.
#pragma once

#include <optional>
#include <string>

#include "app/application_settings.h"

namespace morvel::win {

// Why the shell could not run. A fatal stop comes before the window exists
// (no page) and ends the process with status 1 after the shell's "ERR | "
// line; any other failure is the entry's "Error: " line.
struct ShellFailure {
  std::string message;
  bool fatal = false;
};

// Runs the shell until the application quits: nothing when the window was
// closed or the process was asked to stop, otherwise the failure.
std::optional<ShellFailure> runShell(const ApplicationSettings& settings);

}  // namespace morvel::win
