// One argument of a Windows command line, written so that the started
// program's CommandLineToArgvW (and the C runtime's own split) gives it back
// unchanged.
#pragma once

#include <string>
#include <string_view>

namespace morvel {

// Unchanged when it holds no blank and no quote; otherwise in quotes, with
// the backslashes before a quote, and before the closing one, doubled.
std::string quoteCommandLineArgument(std::string_view argument);

}  // namespace morvel
