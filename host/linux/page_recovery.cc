/*
 * Reports the end of a web process on standard error and carries out what the recovery policy
 * decides about it. A restart goes through the core: restart() stores the document to begin with
 * and then loads the start page, which reads it. When the policy wants no document, the error box
 * names the one left out.
 */
#include "page_recovery.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "navigation/app_origin.h"

namespace morvel::gtk {
namespace {

const char* describe(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "ran out of memory";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "was ended";
  }
  return "ended";
}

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
  // A reason the switch does not list is treated as a crash as well.
  return PageEnd::Crashed;
}

}  // namespace

void PageRecovery::onTerminated(WebKitWebProcessTerminationReason reason) {
  std::fprintf(stderr, "ERR | the web process ended (%s)\n", describe(reason));
  switch (policy_.onPageEnded(pageEndOf(reason), PageRecoveryPolicy::Clock::now())) {
    case RecoveryDecision::None:
      return;
    case RecoveryDecision::ReloadWithDocument:
      restart(true);
      return;
    case RecoveryDecision::ReloadWithoutDocumentAndReport: {
      // Asked before restart(), so that the report names the document the ended page had open.
      const std::string document =
          bridge_.call("main.App.GetCurrentFilePath", nlohmann::json::array()).text;
      restart(false);
      showError_("the page stopped again right after a restart (its web process " +
                 std::string(describe(reason)) + "); it is shown without the document " + document);
      return;
    }
  }
}

void PageRecovery::restart(bool withDocument) {
  // The page reads its document at start: the one on screen when it ended,
  // or none.
  std::string document;
  if (withDocument) {
    const CallOutcome current =
        bridge_.call("main.App.GetCurrentFilePath", nlohmann::json::array());
    document = current.fulfilled ? current.text : "";
    // With no current document, for instance when the page ended before opening one, the document
    // given at start is tried again.
    if (document.empty()) {
      const CallOutcome initial =
          bridge_.call("main.App.GetInitialFilePath", nlohmann::json::array());
      document = initial.fulfilled ? initial.text : "";
    }
  }
  bridge_.call("main.App.SetInitialFilePath", nlohmann::json::array({document}));
  webkit_web_view_load_uri(view_, kStartAddress);
}

}  // namespace morvel::gtk
