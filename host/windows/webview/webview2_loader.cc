/*
 * Loads the loader DLL and looks up its two entry points by name, giving callers either a struct
 * with both pointers filled or an Error.
 */
#include "webview2_loader.h"

#include <string>

#include "executable_path.h"
#include "hresult_text.h"
#include "support/utf16.h"

namespace morvel::win {
namespace {

constexpr const wchar_t* kLoaderFile = L"WebView2Loader.dll";

Result<WebView2Loader> load() {
  const std::wstring path = executableFolder() + kLoaderFile;
  // The full path keeps Windows from searching other folders for a DLL of the same name.
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) {
    return Error{"cannot load " + utf16::toUtf8(path) + ": " + lastErrorText()};
  }
  WebView2Loader loader;
  // The entry points' own types: GetProcAddress gives a generic one.
  loader.createEnvironment = reinterpret_cast<WebView2Loader::CreateEnvironment>(
      reinterpret_cast<void*>(GetProcAddress(module, "CreateCoreWebView2EnvironmentWithOptions")));
  loader.availableBrowserVersion =
      reinterpret_cast<WebView2Loader::AvailableBrowserVersion>(reinterpret_cast<void*>(
          GetProcAddress(module, "GetAvailableCoreWebView2BrowserVersionString")));
  if (loader.createEnvironment == nullptr || loader.availableBrowserVersion == nullptr) {
    return Error{utf16::toUtf8(path) +
                 " lacks the WebView2 loader's entry points: " + lastErrorText()};
  }
  return loader;
}

}  // namespace

const Result<WebView2Loader>& webView2Loader() {
  // The static is initialised once, even when several threads make the first call together. A
  // failure is kept as well, so a later call does not try again.
  static const Result<WebView2Loader> loader = load();
  return loader;
}

}  // namespace morvel::win
