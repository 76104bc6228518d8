// WebView2Loader.dll, loaded from the executable's folder: mingw cannot link
// Microsoft's static loader, so its two entry points are looked up.
#pragma once

#include "support/result.h"
#include "webview2.h"

namespace morvel::win {

struct WebView2Loader {
  using CreateEnvironment = HRESULT(STDAPICALLTYPE*)(
      PCWSTR browserFolder, PCWSTR userDataFolder, ICoreWebView2EnvironmentOptions* options,
      ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* created);
  using AvailableBrowserVersion = HRESULT(STDAPICALLTYPE*)(PCWSTR browserFolder, LPWSTR* version);

  CreateEnvironment createEnvironment = nullptr;
  AvailableBrowserVersion availableBrowserVersion = nullptr;
};

// Loads the DLL on the first call and keeps it; every call gives the same
// outcome. The error says which file or entry point is missing and why.
const Result<WebView2Loader>& webView2Loader();

}  // namespace morvel::win
