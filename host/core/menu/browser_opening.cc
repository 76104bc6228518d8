#include "menu/browser_opening.h"

#include <array>
#include <cstdio>

#include "menu/address_check.h"
#include "support/result.h"

namespace morvel {
namespace {

// Tried in this order when the desktop has no working default handler.
constexpr std::array<const char*, 3> kFallbackBrowsers = {"firefox", "chromium", "google-chrome"};

}  // namespace

void openInBrowser(std::string_view address, BrowserStarter& starter) {
  const Status checked = checkBrowserAddress(address);
  if (!checked.ok()) {
    std::fprintf(stderr, "ERR | Invalid URL %s\n", checked.error().message.c_str());
    return;
  }
  const std::string target(address);
  if (starter.openWithDefaultHandler(target)) return;
  for (const char* browser : kFallbackBrowsers) {
    if (starter.openWithProgram(browser, target)) return;
  }
  std::fprintf(stderr, "ERR | Unable to open default system browser\n");
}

}  // namespace morvel
