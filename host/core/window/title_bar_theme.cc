/*
 * Decides from plain values, without asking the system, what the title bar is given. High contrast
 * ends the decision first, then a version without the attribute does, and only after that does the
 * app theme count.
 */
#include "window/title_bar_theme.h"

namespace morvel {
namespace {

constexpr unsigned kFirstDarkModeBuild = 17763;
constexpr unsigned kRenumberedBuild = 18985;
constexpr unsigned kDarkModeAttribute = 20;
constexpr unsigned kEarlyDarkModeAttribute = 19;

}  // namespace

std::optional<unsigned> darkModeAttribute(const WindowsVersion& version) {
  if (version.major < 10) return std::nullopt;
  // Windows 11 still reports major version 10; a later major has it all.
  if (version.major == 10 && version.minor == 0 && version.build < kFirstDarkModeBuild) {
    return std::nullopt;
  }
  // Builds below 17763 have already left, so this takes 17763 to 18984: build 18362 gets 19, build
  // 19045 gets 20.
  if (version.major == 10 && version.minor == 0 && version.build < kRenumberedBuild) {
    return kEarlyDarkModeAttribute;
  }
  return kDarkModeAttribute;
}

bool appThemeIsDark(std::optional<std::uint32_t> appsUseLightTheme) {
  return appsUseLightTheme == 0u;
}

std::optional<TitleBarTheme> titleBarTheme(const WindowsVersion& version, bool highContrast,
                                           std::optional<std::uint32_t> appsUseLightTheme) {
  if (highContrast) return std::nullopt;
  const std::optional<unsigned> attribute = darkModeAttribute(version);
  if (!attribute) return std::nullopt;
  return TitleBarTheme{*attribute, appThemeIsDark(appsUseLightTheme)};
}

}  // namespace morvel
