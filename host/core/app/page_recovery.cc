#include "app/page_recovery.h"

#include <cstdio>

namespace morvel {

std::optional<PageRestart> PageRecovery::onPageEnded(PageEnd end,
                                                     PageRecoveryPolicy::Clock::time_point now) {
  const std::string how(pageEndWording(end));
  std::fprintf(stderr, "ERR | the web process ended (%s)\n", how.c_str());
  PageRestart restart;
  switch (policy_.onPageEnded(end, now)) {
    case RecoveryDecision::None:
      return std::nullopt;
    case RecoveryDecision::ReloadWithDocument:
      // The page reads its document at start: the one on screen when it
      // ended, or the one it was started with.
      restart.document = app_.GetCurrentFilePath();
      if (restart.document.empty()) restart.document = app_.GetInitialFilePath();
      break;
    case RecoveryDecision::ReloadWithoutDocumentAndReport:
      restart.report = "the page stopped again right after a restart (its web process " + how +
                       "); it is shown without the document " + app_.GetCurrentFilePath();
      break;
  }
  app_.SetInitialFilePath(restart.document);
  return restart;
}

}  // namespace morvel
