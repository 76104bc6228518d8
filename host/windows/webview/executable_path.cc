/*
 * Asks Windows for the running program's path and splits it behind the last separator into folder
 * and file name.
 */
#include "executable_path.h"

#include <windows.h>

namespace morvel::win {
namespace {

std::size_t fileNameStart(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  // For C:\a\b.exe the separator is at 4 and the name starts at 5.
  return separator == std::wstring::npos ? 0 : separator + 1;
}

}  // namespace

std::wstring executablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A cut-off path returns the full buffer size, so only a smaller length is complete; otherwise
    // the buffer doubles, 260 to 520.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring executableFolder() {
  const std::wstring path = executablePath();
  return path.substr(0, fileNameStart(path));
}

std::wstring executableFileName() {
  const std::wstring path = executablePath();
  return path.substr(fileNameStart(path));
}

}  // namespace morvel::win
