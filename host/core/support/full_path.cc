/*
 * Cleans a path lexically, then anchors it: Windows' own call resolves it there, while elsewhere a
 * relative path is joined to the current folder.
 */
#include "support/full_path.h"

#ifdef _WIN32
#include <windows.h>

#include "support/utf16.h"
#else
#include <unistd.h>

#include <cerrno>
#endif

#include "support/path_rules.h"

namespace morvel::paths {

std::optional<std::string> fullPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  std::string cleaned = clean(path);
#ifdef _WIN32
  const std::wstring wide = utf16::fromUtf8(cleaned);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return std::nullopt;
    // On success the length leaves out the NUL, so it is strictly below the buffer's size;
    // otherwise the loop retries with a larger buffer.
    if (length < full.size()) {
      full.resize(length);
      return utf16::toUtf8(full);
    }
    full.resize(length);  // the size it needs, its NUL included
  }
#else
  if (isAbsolute(cleaned)) return cleaned;
  std::string current(256, '\0');
  while (::getcwd(current.data(), current.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    // ERANGE means the buffer was too short: 256, then 512, and so on.
    current.resize(current.size() * 2);
  }
  current.resize(current.find('\0'));
  return join(current, cleaned);
#endif
}

}  // namespace morvel::paths
