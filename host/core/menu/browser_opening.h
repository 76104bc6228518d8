// Opening a web address in the desktop's browser: the address is checked,
// then the desktop's default handler is asked and, when that fails, the
// well-known browsers one after another. Every failure is a diagnostic line
// on standard error; the user sees nothing.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace morvel {

// What the desktop does for the opening; each answers whether it started.
class BrowserStarter {
 public:
  virtual ~BrowserStarter() = default;
  virtual bool openWithDefaultHandler(const std::string& address) = 0;
  // `program` is a name to look for on the program path, or a path; the
  // address is its one argument, which no shell sees.
  virtual bool openWithProgram(const char* program, const std::string& address) = 0;
};

// Tried in this order when the desktop has no working default handler: on
// Linux by name, on Windows where their installers put them, on the current
// drive.
inline constexpr std::array<const char*, 3> kLinuxFallbackBrowsers = {"firefox", "chromium",
                                                                      "google-chrome"};
inline constexpr std::array<const char*, 4> kWindowsFallbackBrowsers = {
    R"(\Program Files (x86)\Microsoft\Edge\Application\msedge.exe)",
    R"(\Program Files\Google\Chrome\Application\chrome.exe)",
    R"(\Program Files (x86)\Google\Chrome\Application\chrome.exe)",
    R"(\Program Files\Mozilla Firefox\firefox.exe)",
};

void openInBrowser(std::string_view address, BrowserStarter& starter,
                   std::span<const char* const> fallbackBrowsers = kLinuxFallbackBrowsers);

}  // namespace morvel
