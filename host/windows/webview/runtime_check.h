// Start-up's check of the installed WebView2 runtime: a missing or too old
// runtime is offered for installation through Microsoft's bootstrapper.
#pragma once

#include "support/result.h"

namespace morvel::win {

// The oldest runtime the web view's use here needs.
inline constexpr const char* kMinimumRuntimeVersion = "94.0.992.31";

// Asks the loader beside the executable for the installed runtime's version;
// without a runtime, or with one older than kMinimumRuntimeVersion, asks the
// user and runs the bootstrapper. Fails with "WebView2 runtime not installed"
// when the user declines, with the failure's text when the version cannot be
// asked for or the bootstrapper cannot be fetched or started. An installer
// that ends with another status than 0 is reported and start-up goes on.
Status ensureWebView2Runtime();

}  // namespace morvel::win
