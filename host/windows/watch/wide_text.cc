/*
 * Converts between UTF-8 and UTF-16 by calling the system twice, first for the length and then for
 * the text. systemMessage builds on toUtf8 to return the system's error texts.
 */
#include "wide_text.h"

#include <windows.h>

namespace morvel::windows {

std::wstring toWide(std::string_view utf8) {
  // The system call rejects a length of 0, so empty text is answered here.
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  // The source length is passed explicitly, so no terminator is counted: "é", two bytes, gives a
  // length of 1.
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string toUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

std::string systemMessage(unsigned long error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // A code without a text still yields its number, as in "system error 5000".
  if (length == 0 || text == nullptr) return "system error " + std::to_string(error);
  std::wstring_view message(text, length);
  while (!message.empty() &&
         (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
    message.remove_suffix(1);
  }
  // Copies the text out before LocalFree releases the buffer that `message` views.
  std::string utf8 = toUtf8(message);
  LocalFree(text);
  return utf8;
}

}  // namespace morvel::windows
