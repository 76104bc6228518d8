// Brings the page back when its web process ends while the window is open,
// as navigation/page_recovery_policy.h decides: the page loads again with
// the document it showed, or without it and with a report for the error box.
#pragma once

#include <optional>
#include <string>

#include "app/app.h"
#include "navigation/page_recovery_policy.h"

namespace morvel {

// What the shell does once the App is ready for the restart: load the start
// page again, then, once the current event is done, show `report` if any.
struct PageRestart {
  std::string document;  // what the page reads at its start; "" for none
  std::optional<std::string> report;
  bool operator==(const PageRestart&) const = default;
};

class PageRecovery {
 public:
  explicit PageRecovery(App& app) : app_(app) {}

  // Notes the end on standard error and decides; for a restart, the App's
  // initial document is already set to the restart's. Window thread only.
  std::optional<PageRestart> onPageEnded(PageEnd end, PageRecoveryPolicy::Clock::time_point now);

 private:
  App& app_;
  PageRecoveryPolicy policy_;
};

}  // namespace morvel
