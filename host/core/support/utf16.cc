/*
 * Converts text each way with two calls of the system's converter: the first, given no buffer,
 * only measures, and the second fills a string of exactly that length.
 */
#ifdef _WIN32

#include "support/utf16.h"

#include <windows.h>

#include <climits>

namespace morvel::utf16 {

std::wstring fromUtf8(std::string_view text) {
  // The converter takes lengths as int and treats a length of zero as an error, so both cases end
  // here with an empty string.
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string toUtf8(std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

}  // namespace morvel::utf16

#endif
