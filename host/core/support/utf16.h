// UTF-8 to UTF-16 and back, for the text that crosses into Windows' wide
// interfaces (file names, the command line). Windows only.
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace morvel::utf16 {

// Invalid UTF-8 becomes U+FFFD, as the system's own conversion does it.
std::wstring fromUtf8(std::string_view text);

// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::wstring_view text);

}  // namespace morvel::utf16

#endif
