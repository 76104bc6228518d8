// Hands a local file or folder to the desktop's default application for its
// content type.
#pragma once

#include <string>

#include "support/result.h"

namespace morvel::gtk {

// Refuses content types that a default application would run, as
// navigation/runnable_types.h lists them; the error is the reason or the
// desktop's own text.
Status openWithDesktopApplication(const std::string& path);

}  // namespace morvel::gtk
