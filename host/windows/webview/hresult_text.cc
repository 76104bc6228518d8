/*
 * Looks an error code up in the system's message table, then in urlmon's, and appends the code in
 * hexadecimal.
 */
#include "hresult_text.h"

#include <cstdio>

#include "system_message.h"

namespace morvel::win {

std::string hresultText(HRESULT result) {
  const auto code = static_cast<DWORD>(result);
  std::string text = windows::messageTableText(code);
  // The download's errors (INET_E_...) are worded by urlmon, not the system.
  if (HMODULE urlmon = GetModuleHandleW(L"urlmon.dll"); text.empty() && urlmon) {
    text = windows::messageTableText(code, urlmon);
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
  // A code without a message becomes "error 0x80004005".
  return text.empty() ? std::string("error ") + hex : text + " (" + hex + ")";
}

// Must run before any other call that can change the thread's last error.
std::string lastErrorText() { return hresultText(HRESULT_FROM_WIN32(GetLastError())); }

}  // namespace morvel::win
