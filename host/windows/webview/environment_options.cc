/*
 * Keeps the environment's start options as plain members and serves them through COM getters and
 * setters. The string properties share two helpers: one hands out a fresh copy that the caller
 * frees, the other stores a copy of what it is given.
 */
#include "environment_options.h"

#include "cotask_string.h"

namespace morvel::win {
namespace {

// Each call allocates anew, so the caller never holds a pointer into the member.
HRESULT copyOut(const std::wstring& text, LPWSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = coTaskCopy(text);
  // An empty text still yields an allocated terminator, so null means only that the allocation
  // failed.
  return *value == nullptr ? E_OUTOFMEMORY : S_OK;
}

// Null is stored as an empty string, since a std::wstring cannot be assigned from a null pointer.
HRESULT store(std::wstring& field, LPCWSTR value) {
  field = value ? value : L"";
  return S_OK;
}

}  // namespace

ComPtr<ICoreWebView2EnvironmentOptions> EnvironmentOptions::make(
    std::wstring targetCompatibleVersion) {
  return ComPtr<ICoreWebView2EnvironmentOptions>::adopt(
      new EnvironmentOptions(std::move(targetCompatibleVersion)));
}

HRESULT EnvironmentOptions::get_AdditionalBrowserArguments(LPWSTR* value) {
  return copyOut(additionalBrowserArguments_, value);
}
HRESULT EnvironmentOptions::put_AdditionalBrowserArguments(LPCWSTR value) {
  return store(additionalBrowserArguments_, value);
}
HRESULT EnvironmentOptions::get_Language(LPWSTR* value) { return copyOut(language_, value); }
HRESULT EnvironmentOptions::put_Language(LPCWSTR value) { return store(language_, value); }
HRESULT EnvironmentOptions::get_TargetCompatibleBrowserVersion(LPWSTR* value) {
  return copyOut(targetCompatibleVersion_, value);
}
HRESULT EnvironmentOptions::put_TargetCompatibleBrowserVersion(LPCWSTR value) {
  return store(targetCompatibleVersion_, value);
}
HRESULT EnvironmentOptions::get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) {
  if (allow == nullptr) return E_POINTER;
  *allow = allowSingleSignOn_;
  return S_OK;
}
HRESULT EnvironmentOptions::put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) {
  allowSingleSignOn_ = allow;
  return S_OK;
}

}  // namespace morvel::win
