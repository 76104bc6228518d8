// Where the running executable lies.
#pragma once

#include <string>

namespace morvel::win {

// The executable's full path.
std::wstring executablePath();

// Its folder, with a trailing backslash.
std::wstring executableFolder();

// Its file name with the extension: "MorvelMarkdown.exe".
std::wstring executableFileName();

}  // namespace morvel::win
