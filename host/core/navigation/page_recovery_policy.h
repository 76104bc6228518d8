// What the window does when its page's web process ends while it is open:
// the page loads again and reads the same document. A page that ends again
// soon after such a restart (a document that kills the web process every
// time) is not restarted in a loop: it comes back without the document, and
// the user is told.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace morvel {

enum class PageEnd {
  Crashed,
  OutOfMemory,
  EndedByHost,  // on purpose, by the window itself
};

// How the end reads in a report: "crashed", "ran out of memory", "was ended".
std::string_view pageEndWording(PageEnd end);

enum class RecoveryDecision {
  None,
  ReloadWithDocument,
  ReloadWithoutDocumentAndReport,
};

class PageRecoveryPolicy {
 public:
  using Clock = std::chrono::steady_clock;

  // How long a restarted page must live before it counts as recovered.
  static constexpr std::chrono::seconds kSettleTime{10};

  RecoveryDecision onPageEnded(PageEnd end, Clock::time_point now);

 private:
  std::optional<Clock::time_point> lastRestart_;
};

}  // namespace morvel
