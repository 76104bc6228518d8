// Functions of newer Windows versions, looked up where the system has them so
// that the program still starts on the older ones it supports.
#pragma once

#include <windows.h>

namespace morvel::win {

// The function `name` of the system library `library` (loaded once and kept),
// or null.
template <typename Function>
Function* systemFunction(const wchar_t* library, const char* name) {
  HMODULE module = ::GetModuleHandleW(library);
  if (module == nullptr) module = ::LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace morvel::win
