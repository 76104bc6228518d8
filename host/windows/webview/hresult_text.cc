#include "hresult_text.h"

#include <cstdio>

#include "system_message.h"

namespace morvel::win {

std::string hresultText(HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  return windows::systemMessage(static_cast<unsigned long>(result)) + " (" + code + ")";
}

std::string lastErrorText() { return hresultText(HRESULT_FROM_WIN32(GetLastError())); }

}  // namespace morvel::win
