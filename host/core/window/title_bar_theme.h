// Whether and how the title bar follows the user's dark app theme: the
// desktop window manager's immersive dark mode attribute exists from
// Windows 10 build 17763 on, under another number before build 18985, and
// high contrast keeps the system's own colours.
#pragma once

#include <cstdint>
#include <optional>

namespace morvel {

struct WindowsVersion {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned build = 0;
};

// What to set: the attribute's number and its value.
struct TitleBarTheme {
  unsigned attribute = 0;
  bool dark = false;
  bool operator==(const TitleBarTheme&) const = default;
};

// The immersive dark mode attribute of this Windows, or none before it had one.
std::optional<unsigned> darkModeAttribute(const WindowsVersion& version);

// The user's app theme is dark only when "AppsUseLightTheme" holds 0; a
// missing value (none here) means light.
bool appThemeIsDark(std::optional<std::uint32_t> appsUseLightTheme);

// What to set on the title bar now, or nothing to set at all.
std::optional<TitleBarTheme> titleBarTheme(const WindowsVersion& version, bool highContrast,
                                           std::optional<std::uint32_t> appsUseLightTheme);

}  // namespace morvel
