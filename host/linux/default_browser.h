// Opens web addresses in the desktop's browser.
#pragma once

#include <string_view>

namespace morvel::gtk {

// Checks the address, then asks the desktop's default handler (GIO) and,
// when that fails, firefox, chromium and google-chrome found on PATH. Every
// failure is a diagnostic line on standard error; the user sees nothing.
void openInDefaultBrowser(std::string_view address);

}  // namespace morvel::gtk
