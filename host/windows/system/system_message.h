// The system's words for an error code, in UTF-8.
#pragma once

#include <windows.h>

#include <string>

namespace morvel::windows {

// The message table's text for `code` in `module` (the system's when null),
// without its line end; "" when it has none.
std::string messageTableText(DWORD code, HMODULE module = nullptr);

// FormatMessage's text for a GetLastError() code, or "system error N".
std::string systemMessage(unsigned long error);

}  // namespace morvel::windows
