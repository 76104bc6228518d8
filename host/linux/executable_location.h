// Where the running executable lives: its name names the web view's folders,
// its folder leads to the icons when it runs from a build or a relocated
// install.
#pragma once

#include <string>

namespace morvel::gtk {

// The executable's full path as the kernel knows it, or "" when unknown.
std::string executablePath();

}  // namespace morvel::gtk
