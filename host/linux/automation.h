// End-to-end tests drive the app through WebKitWebDriver, which starts it
// with WEBKIT_INSPECTOR_SERVER set.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace morvel::gtk {

// Lets a WebDriver session control `view`, naming the app as the session's
// browser ("MorvelMarkdown" 1.0.0).
void allowAutomation(WebKitWebContext* context, WebKitWebView* view, const std::string& name);

}  // namespace morvel::gtk
