// Versions written as numbers between dots ("120.0.2210.91"), as the
// WebView2 runtime reports its own, compared number by number.
#pragma once

#include <string_view>

namespace morvel {

// True when `version` is `minimum` or later. A missing number counts as 0
// ("94.0" is "94.0.0.0"); what follows the numbers (a channel name such as
// " beta") does not count. A version that does not start with a number is
// older than any.
bool isVersionAtLeast(std::string_view version, std::string_view minimum);

}  // namespace morvel
