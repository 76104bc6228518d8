/*
 * Chooses and applies the title bar's dark or light attribute. applyTitleBarTheme gathers the
 * Windows version, the high contrast state and the user's app theme, passes them to titleBarTheme
 * for the decision, and hands the outcome to DWM. Both the decision and DWM's answer go to the
 * window trace.
 */
#include "title_bar.h"

#include <dwmapi.h>

#include <cstdint>
#include <optional>
#include <string>

#include "system_function.h"
#include "window/title_bar_theme.h"
#include "window_trace.h"

namespace morvel::win {
namespace {

using GetVersion = LONG WINAPI(OSVERSIONINFOW*);

// RtlGetVersion tells the truth; GetVersionEx answers what the manifest
// lists as supported.
WindowsVersion windowsVersion() {
  auto* get = systemFunction<GetVersion>(L"ntdll.dll", "RtlGetVersion");
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // RtlGetVersion answers 0 on success; a missing function or a failure gives a value-initialised
  // version.
  if (get == nullptr || get(&info) != 0) return {};
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

// Nullopt means the value is missing, unreadable or not a DWORD, which stays distinct from a
// stored 0.
std::optional<std::uint32_t> appsUseLightTheme() {
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LSTATUS read = ::RegGetValueW(
      HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
  if (read != ERROR_SUCCESS) return std::nullopt;
  return value;
}

bool highContrastIsOn() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  // A failed query counts as high contrast being off.
  if (!::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0)) return false;
  return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void trace(const WindowsVersion& version, bool highContrast, std::optional<std::uint32_t> light,
           const std::optional<TitleBarTheme>& theme) {
  if (!tracingWindow()) return;
  // Attribute 20 with dark set reads "attribute 20 dark 1"; no theme reads "none".
  const std::string decided =
      theme ? "attribute " + std::to_string(theme->attribute) + " dark " + (theme->dark ? "1" : "0")
            : "none";
  traceWindow("title bar: Windows %u.%u.%u, high contrast %d, AppsUseLightTheme %s: %s",
              version.major, version.minor, version.build, highContrast,
              light ? std::to_string(*light).c_str() : "none", decided.c_str());
}

}  // namespace

void applyTitleBarTheme(HWND window) {
  const WindowsVersion version = windowsVersion();
  const bool highContrast = highContrastIsOn();
  const std::optional<std::uint32_t> light = appsUseLightTheme();
  const std::optional<TitleBarTheme> theme = titleBarTheme(version, highContrast, light);
  trace(version, highContrast, light, theme);
  if (!theme) return;
  // DWM takes this attribute as a four-byte BOOL, so the C++ bool is widened and its size passed
  // along.
  const BOOL dark = theme->dark ? TRUE : FALSE;
  const HRESULT set = ::DwmSetWindowAttribute(window, theme->attribute, &dark, sizeof(dark));
  traceWindow("title bar: DwmSetWindowAttribute(%u, %d) = 0x%08lx", theme->attribute, dark,
              static_cast<unsigned long>(set));
}

// WM_SETTINGCHANGE carries a pointer to the changed area's name in its LPARAM, and that pointer
// may be null.
bool announcesThemeChange(LPARAM settingChangeArea) {
  const auto* area = reinterpret_cast<const wchar_t*>(settingChangeArea);
  return area != nullptr && ::lstrcmpW(area, L"ImmersiveColorSet") == 0;
}

}  // namespace morvel::win
