// The desktop shell on GTK 3 and WebKitGTK: one window with the web view
// showing the embedded page.
#pragma once

#include "app/application_settings.h"
#include "support/result.h"

namespace morvel::gtk {

// Runs the shell until the application quits. Returns an error when start-up
// cannot continue; fatal stops end the process with status 1 themselves.
Status runShell(const ApplicationSettings& settings);

}  // namespace morvel::gtk
