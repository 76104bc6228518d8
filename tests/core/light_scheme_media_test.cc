/*
 * Runs mediaForLightPage over a table of media query lists and compares the text it returns.
 * Conditions on the colour scheme are settled as light and drop out of their query, while other
 * conditions stay. The result is nullopt when the list names no scheme, which differs from a list
 * that comes back unchanged.
 */
#include "images/light_scheme_media.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace morvel {
namespace {

TEST(LightSchemeMediaTest, ReadsTheMediaAsALightDesktopAnswersIt) {
  struct Case {
    std::string media;
    std::optional<std::string> light;
  };
  // With "not screen and (prefers-color-scheme: dark)" the dark condition fails, so the
  // conjunction is false and the leading "not" turns it into "all". With light the condition holds
  // and drops out, which leaves "not screen". In a list the queries are settled one by one.
  const std::vector<Case> cases = {
      {"(prefers-color-scheme: dark)", "not all"},
      {"(prefers-color-scheme: light)", "all"},
      {"( Prefers-Color-Scheme : DARK )", "not all"},
      {"(prefers-color-scheme:light)", "all"},
      {"screen and (prefers-color-scheme: dark)", "not all"},
      {"only screen and (prefers-color-scheme: light)", "only screen"},
      {"(prefers-color-scheme: light) and (min-width: 600px)", "(min-width: 600px)"},
      {"(min-width: 600px)\nAND (prefers-color-scheme: dark)", "not all"},
      {"(min-width: 1px) and (prefers-color-scheme: light) and (max-width: 2px)",
       "(min-width: 1px) and (max-width: 2px)"},
      {"not screen and (prefers-color-scheme: dark)", "all"},
      {"not screen and (prefers-color-scheme: light)", "not screen"},
      {"not (prefers-color-scheme: light)", "not all"},
      {"(prefers-color-scheme: dark), print", "not all, print"},
      {" print ,(prefers-color-scheme: light)", "print, all"},
      // Not a conjunction, or no scheme it knows: the query stays.
      {"(prefers-color-scheme: dark) or (min-width: 1px)",
       "(prefers-color-scheme: dark) or (min-width: 1px)"},
      {"not ((prefers-color-scheme: dark))", "not ((prefers-color-scheme: dark))"},
      {"(prefers-color-scheme: dim)", "(prefers-color-scheme: dim)"},
      {"(prefers-color-scheme)", "(prefers-color-scheme)"},
      {"band (prefers-color-scheme: dark)", "band (prefers-color-scheme: dark)"},
      // No scheme asked for: nothing to read anew.
      {"(min-width: 600px)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [media, light] : cases) {
    EXPECT_EQ(mediaForLightPage(media), light) << media;
  }
}

}  // namespace
}  // namespace morvel
