// Opening a web address in the desktop's browser: the address is checked,
// then the desktop's default handler is asked and, when that fails, the
// well-known browsers one after another. Every failure is a diagnostic line
// on standard error; the user sees nothing.
#pragma once

#include <string>
#include <string_view>

namespace morvel {

// What the desktop does for the opening; each answers whether it started.
class BrowserStarter {
 public:
  virtual ~BrowserStarter() = default;
  virtual bool openWithDefaultHandler(const std::string& address) = 0;
  // `program` is a name to look for on the program path; the address is
  // its one argument, which no shell sees.
  virtual bool openWithProgram(const char* program, const std::string& address) = 0;
};

void openInBrowser(std::string_view address, BrowserStarter& starter);

}  // namespace morvel
