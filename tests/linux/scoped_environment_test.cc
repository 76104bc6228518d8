#include "scoped_environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace morvel::gtk {
namespace {

constexpr const char* kName = "MORVEL_SCOPED_ENVIRONMENT_TEST";

std::optional<std::string> variable() {
  const char* value = getenv(kName);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

struct Case {
  const char* label;
  std::optional<std::string> users;  // the value before the scope, if any
  std::optional<std::string> within;
};

class ScopedEnvironmentDefaultTest : public testing::TestWithParam<Case> {
 protected:
  void TearDown() override { unsetenv(kName); }
};

// The default holds only where the user set nothing, and only in its scope:
// what later processes inherit is always the user's environment.
TEST_P(ScopedEnvironmentDefaultTest, GivesTheDefaultOnlyWhereTheUserSetNothing) {
  const Case& c = GetParam();
  if (c.users) setenv(kName, c.users->c_str(), 1);
  {
    const ScopedEnvironmentDefault scoped(kName, "disable");
    EXPECT_EQ(variable(), c.within);
  }
  EXPECT_EQ(variable(), c.users);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScopedEnvironmentDefaultTest,
                         testing::Values(Case{"unset", std::nullopt, "disable"},
                                         Case{"users", "always", "always"},
                                         Case{"usersEmpty", "", ""}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
}  // namespace morvel::gtk
