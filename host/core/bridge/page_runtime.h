// The page runtime script as the page gets it: the shell's runtime.js with
// the list of published operations written into its place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/result.h"

namespace morvel {

// The place in runtime.js that the operation list replaces.
inline constexpr std::string_view kOperationsMarker = "/*OPERATIONS*/ []";

// Fails when the script has no marker.
Result<std::string> pageRuntimeScript(std::string_view runtimeSource,
                                      const std::vector<std::string>& operationNames);

}  // namespace morvel
