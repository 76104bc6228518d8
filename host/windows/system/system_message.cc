/*
 * Asks FormatMessageW for an error's text, trims it and converts it to UTF-8; systemMessage adds a
 * numbered fallback for codes without text.
 */
#include "system_message.h"

#include <string_view>

#include "support/utf16.h"

namespace morvel::windows {

std::string messageTableText(DWORD code, HMODULE module) {
  const DWORD source = module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
  wchar_t* text = nullptr;
  // Inserts such as %1 are left as they stand, since no arguments are passed.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | source | FORMAT_MESSAGE_IGNORE_INSERTS,
                     module, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return {};
  std::wstring_view message(text, length);
  while (!message.empty() &&
         (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
    message.remove_suffix(1);
  }
  std::string utf8 = utf16::toUtf8(message);
  // FormatMessageW allocated the buffer, and `message` points into it, so it is freed only after
  // the conversion.
  LocalFree(text);
  return utf8;
}

std::string systemMessage(unsigned long error) {
  std::string text = messageTableText(error);
  return text.empty() ? "system error " + std::to_string(error) : text;
}

}  // namespace morvel::windows
