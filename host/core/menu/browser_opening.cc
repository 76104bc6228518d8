/*
 * Hands an address to the starter only after the check has passed, then stops at the first attempt
 * that reports a start.
 */
#include "menu/browser_opening.h"

#include <cstdio>

#include "menu/address_check.h"
#include "support/result.h"

namespace morvel {

void openInBrowser(std::string_view address, BrowserStarter& starter,
                   std::span<const char* const> fallbackBrowsers) {
  const Status checked = checkBrowserAddress(address);
  if (!checked.ok()) {
    std::fprintf(stderr, "ERR | Invalid URL %s\n", checked.error().message.c_str());
    return;
  }
  const std::string target(address);
  if (starter.openWithDefaultHandler(target)) return;
  // The order of the span is the order of preference; an empty span goes straight to the
  // diagnostic.
  for (const char* browser : fallbackBrowsers) {
    if (starter.openWithProgram(browser, target)) return;
  }
  std::fprintf(stderr, "ERR | Unable to open default system browser\n");
}

}  // namespace morvel
