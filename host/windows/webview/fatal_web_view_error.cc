#include "fatal_web_view_error.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hresult_text.h"
#include "support/utf16.h"

namespace morvel::win {
namespace {

// One line per frame: the address and, where it lies in a module, the
// module's name and the offset into it. mingw's static build carries no
// symbols, so the offsets are what can be looked up afterwards.
void writeStack() {
  void* frames[62];
  const USHORT count = CaptureStackBackTrace(1, 62, frames, nullptr);
  for (USHORT i = 0; i < count; ++i) {
    HMODULE module = nullptr;
    wchar_t name[MAX_PATH] = L"";
    const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
    if (GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(frames[i]), &module) &&
        GetModuleFileNameW(module, name, MAX_PATH) > 0) {
      std::wstring_view file(name);
      file.remove_prefix(file.find_last_of(L"\\/") + 1);
      std::printf(
          "\t#%u 0x%016llx %s+0x%llx\n", static_cast<unsigned>(i),
          static_cast<unsigned long long>(address), utf16::toUtf8(file).c_str(),
          static_cast<unsigned long long>(address - reinterpret_cast<std::uintptr_t>(module)));
    } else {
      std::printf("\t#%u 0x%016llx\n", static_cast<unsigned>(i),
                  static_cast<unsigned long long>(address));
    }
  }
}

}  // namespace

void failWebView(std::string_view text) {
  std::printf("[WebView2 Error] %.*s\n", static_cast<int>(text.size()), text.data());
  writeStack();
  std::fflush(nullptr);
  std::_Exit(1);
}

void requireSucceeded(std::string_view what, HRESULT result) {
  if (FAILED(result)) failWebView(std::string(what) + ": " + hresultText(result));
}

}  // namespace morvel::win
