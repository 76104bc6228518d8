// Whether an installed runtime's version is new enough: number by number,
// never as text.
#include "support/dotted_version.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(DottedVersion, ComparesNumberByNumber) {
  struct Case {
    std::string_view version;
    std::string_view minimum;
    bool atLeast;
  };
  constexpr std::string_view kMinimum = "94.0.992.31";
  const Case cases[] = {
      {"94.0.992.31", kMinimum, true},
      {"120.0.2210.91", kMinimum, true},
      {"94.0.992.32", kMinimum, true},
      {"94.0.1000.0", kMinimum, true},  // 1000 > 992, though "1" < "9" as text
      {"95.0.0.0", kMinimum, true},
      {"100.0.0.0", kMinimum, true},
      {"94.0.992.30", kMinimum, false},
      {"94.0.99.31", kMinimum, false},
      {"93.9.9999.9999", kMinimum, false},
      {"9.0.992.31", kMinimum, false},
      // Missing numbers are 0; a trailing channel name does not count.
      {"94", "94.0.0.0", true},
      {"94.0", kMinimum, false},
      {"95", kMinimum, true},
      {"94.0.992.31.1", kMinimum, true},
      {"120.0.2210.91 beta", kMinimum, true},
      {"94.0.992.30 canary", kMinimum, false},
      {"94.0.992.31.", kMinimum, true},
      // Nothing numeric is older than anything.
      {"", kMinimum, false},
      {"beta", kMinimum, false},
      {".94.0.992.31", kMinimum, false},
      {"99999999999999999999999.0", kMinimum, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isVersionAtLeast(c.version, c.minimum), c.atLeast) << c.version << " / " << c.minimum;
  }
}

}  // namespace
}  // namespace morvel
