// Serves the page's origin to the web view from the core's page server.
#pragma once

#include <webkit2/webkit2.h>

#include "http/page_server.h"

namespace morvel::gtk {

// Registers the app scheme on `context`: every request is worked on a thread
// of its own and finished on the window thread. With `logRequests` (under
// automation only) each request is written to standard output as
// "page server: METHOD PATH", so tests can see what the page fetched.
void registerPageScheme(WebKitWebContext* context, const PageServer& server, bool logRequests);

}  // namespace morvel::gtk
