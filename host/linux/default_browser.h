// Opens web addresses in the desktop's browser.
#pragma once

#include <string_view>

namespace morvel::gtk {

// As menu/browser_opening.h says, with GIO's default handler and the
// browsers found on PATH. Every failure is a diagnostic line on standard
// error; the user sees nothing.
void openInDefaultBrowser(std::string_view address);

}  // namespace morvel::gtk
