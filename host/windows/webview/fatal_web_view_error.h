// The end of the process when the web view cannot go on: it could not be
// created, or it refused a setting or a script.
#pragma once

#include <windows.h>

#include <string_view>

namespace morvel::win {

// Writes "[WebView2 Error] <text>" and the stack of the call to standard
// output, and ends the process with status 1.
[[noreturn]] void failWebView(std::string_view text);

// Ends the process as failWebView does, with "<what>: <the failure's
// text>", when `result` is a failure.
void requireSucceeded(std::string_view what, HRESULT result);

}  // namespace morvel::win
