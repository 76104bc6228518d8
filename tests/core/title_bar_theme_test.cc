// Which title bar attribute the window sets, to what, and when it sets none.
#include "window/title_bar_theme.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(TitleBarTheme, TheAttributeDependsOnTheBuild) {
  // The rows sit on both sides of each limit: nothing below build 17763, 19 from there to 18984,
  // and 20 from 18985 on. The last row has build 0 but major version 11, so the build must not be
  // compared alone.
  const std::pair<WindowsVersion, std::optional<unsigned>> cases[] = {
      {{6, 1, 7601}, std::nullopt},    // 7
      {{6, 3, 9600}, std::nullopt},    // 8.1
      {{10, 0, 17134}, std::nullopt},  // 10 1803
      {{10, 0, 17763}, 19u},           // 10 1809, the first with a dark title bar
      {{10, 0, 18362}, 19u},
      {{10, 0, 18984}, 19u},
      {{10, 0, 18985}, 20u},
      {{10, 0, 19045}, 20u},
      {{10, 0, 22631}, 20u},  // 11
      {{11, 0, 0}, 20u},
  };
  for (const auto& [version, attribute] : cases) {
    EXPECT_EQ(darkModeAttribute(version), attribute) << version.major << "." << version.build;
  }
}

TEST(TitleBarTheme, DarkOnlyWhenTheAppThemeIsDarkAndNeverInHighContrast) {
  const WindowsVersion windows10{10, 0, 19045};
  const WindowsVersion early{10, 0, 18363};
  const WindowsVersion old{10, 0, 17134};
  struct Case {
    WindowsVersion version;
    bool highContrast;
    // The sense is inverted: 0 asks for dark, while 1, 2 and a missing value all give light.
    std::optional<std::uint32_t> appsUseLightTheme;
    // No value means the window sets nothing, which differs from a theme with false, where the
    // attribute is set to light.
    std::optional<TitleBarTheme> theme;
  };
  const Case cases[] = {
      {windows10, false, 0u, TitleBarTheme{20, true}},
      {windows10, false, 1u, TitleBarTheme{20, false}},
      {windows10, false, std::nullopt, TitleBarTheme{20, false}},  // a missing value is light
      {windows10, false, 2u, TitleBarTheme{20, false}},
      {early, false, 0u, TitleBarTheme{19, true}},
      {windows10, true, 0u, std::nullopt},
      {windows10, true, 1u, std::nullopt},
      {old, false, 0u, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(titleBarTheme(c.version, c.highContrast, c.appsUseLightTheme), c.theme)
        << c.version.build << " high contrast " << c.highContrast << " light "
        << c.appsUseLightTheme.value_or(99);
  }
}

}  // namespace
}  // namespace morvel
