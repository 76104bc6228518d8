// The options the web view's environment starts with. The SDK's own options
// class needs WRL, which mingw lacks.
#pragma once

#include <string>

#include "com_object.h"
#include "com_ptr.h"
#include "webview2.h"

namespace morvel::win {

class EnvironmentOptions final
    : public ComObject<ICoreWebView2EnvironmentOptions, IID_ICoreWebView2EnvironmentOptions> {
 public:
  // No further browser arguments, the system's language, no single sign-on.
  static ComPtr<ICoreWebView2EnvironmentOptions> make(std::wstring targetCompatibleVersion);

  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override;
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) override;

 private:
  explicit EnvironmentOptions(std::wstring targetCompatibleVersion)
      : targetCompatibleVersion_(std::move(targetCompatibleVersion)) {}

  std::wstring additionalBrowserArguments_;
  std::wstring language_;
  std::wstring targetCompatibleVersion_;
  BOOL allowSingleSignOn_ = FALSE;
};

}  // namespace morvel::win
