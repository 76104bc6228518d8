// Starts "notepad" on a document, detached.
#pragma once

#include <string>

#include "support/result.h"

namespace morvel::win {

// Found through the system's search for programs, with the path as its one
// argument and the null device as its standard input and outputs; the error
// is the start's own text.
Status startNotepad(const std::string& path);

}  // namespace morvel::win
