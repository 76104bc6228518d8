// How the page's web process ended, in the core's terms.
#pragma once

#include <webkit2/webkit2.h>

#include "navigation/page_recovery_policy.h"

namespace morvel::gtk {

PageEnd pageEndOf(WebKitWebProcessTerminationReason reason);

}  // namespace morvel::gtk
