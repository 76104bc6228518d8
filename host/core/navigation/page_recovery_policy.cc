/*
 * Words how a page's web process ended and chooses the reload by the time since the last restart.
 */
#include "navigation/page_recovery_policy.h"

namespace morvel {

std::string_view pageEndWording(PageEnd end) {
  switch (end) {
    case PageEnd::Crashed:
      return "crashed";
    case PageEnd::OutOfMemory:
      return "ran out of memory";
    case PageEnd::EndedByHost:
      return "was ended";
  }
  return "ended";
}

RecoveryDecision PageRecoveryPolicy::onPageEnded(PageEnd end, Clock::time_point now) {
  if (end == PageEnd::EndedByHost) return RecoveryDecision::None;
  const bool again = lastRestart_ && now - *lastRestart_ < kSettleTime;
  // Repeats are recorded too, so crashes at 0, 8 and 16 seconds give one reload with the document,
  // then two without.
  lastRestart_ = now;
  return again ? RecoveryDecision::ReloadWithoutDocumentAndReport
               : RecoveryDecision::ReloadWithDocument;
}

}  // namespace morvel
