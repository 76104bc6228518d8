// The system's message for an error code, in UTF-8.
#pragma once

#include <string>

namespace morvel::windows {

// FormatMessage's text for a GetLastError() code, without its line end.
std::string systemMessage(unsigned long error);

}  // namespace morvel::windows
