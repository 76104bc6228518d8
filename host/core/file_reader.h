// Whole-file reads with the error texts the page shows.
#pragma once

#include <string>

#include "result.h"

namespace morvel {

// Reads the whole regular file at `path` (relative paths against the current
// folder). Errors read "open <path>: <system message>" when it cannot be
// opened and "read <path>: <system message>" when reading fails.
Result<std::string> readWholeFile(const std::string& path);

}  // namespace morvel
