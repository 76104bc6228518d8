// Open-dialog filter patterns are written the Windows way ("*.md;*.markdown",
// "*.*"); desktops on Linux match names case-sensitively and read "*.*" as
// "names with a dot". These globs keep the Windows meaning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvel {

// "*.md;*.*" -> {"*.[mM][dD]", "*"}. Empty entries are dropped.
std::vector<std::string> filterGlobs(std::string_view patternList);

}  // namespace morvel
