// A path made absolute by the system's rules, as the local image endpoint
// and the entry need it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel::paths {

// `path` cleaned lexically (path_rules.h), then made absolute: a relative
// path against the current folder; on Windows also "\x" against the current
// drive's root and "D:x" against D:'s current folder (GetFullPathNameW).
// nullopt when it cannot be made absolute: it holds a NUL byte, or the
// current folder is unknown.
std::optional<std::string> fullPath(std::string_view path);

}  // namespace morvel::paths
