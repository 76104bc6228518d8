#include "page_end.h"

namespace morvel::gtk {

// Only the window itself ends the web process through the API, and then on
// purpose.
PageEnd pageEndOf(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return PageEnd::EndedByHost;
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return PageEnd::OutOfMemory;
    case WEBKIT_WEB_PROCESS_CRASHED:
      break;
  }
  return PageEnd::Crashed;
}

}  // namespace morvel::gtk
