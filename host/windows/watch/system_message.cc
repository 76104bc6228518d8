/*
 * Turns a system error code into one line of UTF-8 text, or into its number when the system has no
 * text for it.
 */
#include "system_message.h"

#include <windows.h>

#include <string_view>

#include "support/utf16.h"

namespace morvel::windows {

std::string systemMessage(unsigned long error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "system error " + std::to_string(error);
  std::wstring_view message(text, length);
  // "Denied.\r\n" becomes "Denied."; a text of nothing but spaces and line ends becomes "".
  while (!message.empty() &&
         (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
    message.remove_suffix(1);
  }
  std::string utf8 = utf16::toUtf8(message);
  LocalFree(text);
  return utf8;
}

}  // namespace morvel::windows
