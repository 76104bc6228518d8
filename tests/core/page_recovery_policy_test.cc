// When the page's web process ends: the page comes back with its document
// once; ending again before it settled gets the report instead of a loop, and
// an end the window asked for is left alone.
#include "navigation/page_recovery_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvel {
namespace {

using enum RecoveryDecision;
using std::chrono::seconds;

struct Step {
  seconds at;
  PageEnd end;
  RecoveryDecision decision;
};

TEST(PageRecoveryPolicy, ThePageComesBackOnceAndAPageThatKeepsEndingIsReported) {
  const seconds settle = PageRecoveryPolicy::kSettleTime;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"one crash", {{seconds(0), PageEnd::Crashed, ReloadWithDocument}}},
      {"out of memory", {{seconds(0), PageEnd::OutOfMemory, ReloadWithDocument}}},
      {"ended on purpose", {{seconds(0), PageEnd::EndedByHost, None}}},
      {"crash loop",
       {{seconds(0), PageEnd::Crashed, ReloadWithDocument},
        {seconds(1), PageEnd::Crashed, ReloadWithoutDocumentAndReport},
        {seconds(2), PageEnd::OutOfMemory, ReloadWithoutDocumentAndReport}}},
      {"just before settling",
       {{seconds(0), PageEnd::Crashed, ReloadWithDocument},
        {settle - seconds(1), PageEnd::Crashed, ReloadWithoutDocumentAndReport}}},
      {"settled in between",
       {{seconds(0), PageEnd::Crashed, ReloadWithDocument},
        {settle, PageEnd::Crashed, ReloadWithDocument},
        {settle * 3, PageEnd::OutOfMemory, ReloadWithDocument}}},
      {"a report, then settled",
       {{seconds(0), PageEnd::Crashed, ReloadWithDocument},
        {seconds(1), PageEnd::Crashed, ReloadWithoutDocumentAndReport},
        {seconds(1) + settle, PageEnd::Crashed, ReloadWithDocument}}},
      // An end the window asked for is no restart and does not count as one.
      {"on purpose between crashes",
       {{seconds(0), PageEnd::EndedByHost, None},
        {seconds(1), PageEnd::Crashed, ReloadWithDocument},
        {seconds(2), PageEnd::EndedByHost, None},
        {settle + seconds(1), PageEnd::Crashed, ReloadWithDocument}}},
  };
  const auto start = PageRecoveryPolicy::Clock::now();
  for (const Case& c : cases) {
    PageRecoveryPolicy policy;
    for (const Step& step : c.steps) {
      EXPECT_EQ(policy.onPageEnded(step.end, start + step.at), step.decision)
          << c.name << " at " << step.at.count() << " s";
    }
  }
}

}  // namespace
}  // namespace morvel
