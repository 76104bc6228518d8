// Strings across the interfaces: UTF-16 in, UTF-8 for the log, and the
// CoTaskMemAlloc copies WebView2 hands out for LPWSTR out parameters.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace standin {

std::string utf8(LPCWSTR text);  // null → empty
std::wstring wide(std::string_view text);

// A copy the caller frees with CoTaskMemFree.
HRESULT giveString(std::wstring_view text, LPWSTR* out);

// The environment variable in UTF-8, or `fallback` when it is not set.
std::string environmentVariable(const wchar_t* name, std::string fallback = {});

// A Unix path ("/tmp/x") as Wine's Z: drive names it; other paths unchanged.
std::wstring windowsPath(std::string_view path);

}  // namespace standin
