/*
 * Converts strings between UTF-16 and UTF-8, copies them for COM callers and reads environment
 * variables and paths.
 */
#include "text.h"

#include <objbase.h>

#include <cstring>

#include "support/utf16.h"

namespace standin {

std::string utf8(LPCWSTR text) {
  return text == nullptr ? std::string() : morvel::utf16::toUtf8(text);
}

std::wstring wide(std::string_view text) { return morvel::utf16::fromUtf8(text); }

HRESULT giveString(std::wstring_view text, LPWSTR* out) {
  if (out == nullptr) return E_POINTER;
  // One more for the terminator, which a view does not include.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  *out = static_cast<LPWSTR>(::CoTaskMemAlloc(bytes));
  if (*out == nullptr) return E_OUTOFMEMORY;
  std::memcpy(*out, text.data(), text.size() * sizeof(wchar_t));
  (*out)[text.size()] = L'\0';
  return S_OK;
}

std::string environmentVariable(const wchar_t* name, std::string fallback) {
  // Asked without a buffer, the size counts the terminator; the second call's result does not. For
  // abc that is 4, then 3.
  const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return fallback;
  std::wstring value(size, L'\0');
  value.resize(::GetEnvironmentVariableW(name, value.data(), size));
  return morvel::utf16::toUtf8(value);
}

std::wstring windowsPath(std::string_view path) {
  std::wstring result = wide(path);
  if (result.empty() || result[0] != L'/') return result;
  // "/tmp/x" becomes Z:\tmp\x.
  for (wchar_t& c : result)
    if (c == L'/') c = L'\\';
  return L"Z:" + result;
}

}  // namespace standin
