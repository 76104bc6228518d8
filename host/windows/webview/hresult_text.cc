#include "hresult_text.h"

#include <cstdio>
#include <string_view>

#include "support/utf16.h"

namespace morvel::win {
namespace {

// The message table's text for `code` in `module` (the system's when null),
// without its line end; "" when it has none.
std::string messageText(HMODULE module, DWORD code) {
  const DWORD source = module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
  wchar_t* text = nullptr;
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
  LocalFree(text);
  return utf8;
}

}  // namespace

std::string hresultText(HRESULT result) {
  const auto code = static_cast<DWORD>(result);
  std::string text = messageText(nullptr, code);
  // The download's errors (INET_E_...) are worded by urlmon, not the system.
  if (HMODULE urlmon = GetModuleHandleW(L"urlmon.dll"); text.empty() && urlmon) {
    text = messageText(urlmon, code);
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
  return text.empty() ? std::string("error ") + hex : text + " (" + hex + ")";
}

std::string lastErrorText() { return hresultText(HRESULT_FROM_WIN32(GetLastError())); }

}  // namespace morvel::win
