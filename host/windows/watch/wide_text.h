// UTF-8 to UTF-16 and back for the system's wide interfaces, and the
// system's message for an error code.
#pragma once

#include <string>
#include <string_view>

namespace morvel::windows {

std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// FormatMessage's text for a GetLastError() code, without its line end.
std::string systemMessage(unsigned long error);

}  // namespace morvel::windows
