/*
 * Picks the reload by the time since the previous restart.
 */
#include "navigation/page_recovery_policy.h"

namespace morvel {

RecoveryDecision PageRecoveryPolicy::onPageEnded(PageEnd end, Clock::time_point now) {
  if (end == PageEnd::EndedByHost) return RecoveryDecision::None;
  const bool again = lastRestart_ && now - *lastRestart_ < kSettleTime;
  // Set after the comparison: crashes at 0, 8 and 16 s report twice.
  lastRestart_ = now;
  return again ? RecoveryDecision::ReloadWithoutDocumentAndReport
               : RecoveryDecision::ReloadWithDocument;
}

}  // namespace morvel
