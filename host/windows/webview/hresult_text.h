// The system's words for a failure, in UTF-8, for diagnostics and boxes.
#pragma once

#include <windows.h>

#include <string>

namespace morvel::win {

// The system's message for `result` and its code: "Unspecified error
// (0x80004005)".
std::string hresultText(HRESULT result);

// The same for GetLastError().
std::string lastErrorText();

}  // namespace morvel::win
