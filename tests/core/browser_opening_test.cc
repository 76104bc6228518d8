// Opening an address in the browser: a checked address goes to the desktop's
// handler first, then to the known browsers in turn until one starts.
#include "menu/browser_opening.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace morvel {
namespace {

// Records every try; the ones named in `starts` succeed.
class RecordingStarter : public BrowserStarter {
 public:
  explicit RecordingStarter(std::set<std::string> starts) : starts_(std::move(starts)) {}

  bool openWithDefaultHandler(const std::string& address) override {
    return tried("default", address);
  }
  bool openWithProgram(const char* program, const std::string& address) override {
    return tried(program, address);
  }

  std::vector<std::string> tries;

 private:
  // The try is noted before the answer is given, so failed starts appear in tries as well. Each
  // entry is the program and the address with one blank between them.
  bool tried(const std::string& who, const std::string& address) {
    tries.push_back(who + " " + address);
    return starts_.count(who) != 0;
  }
  std::set<std::string> starts_;
};

TEST(BrowserOpening, TriesTheDefaultHandlerThenEachBrowserUntilOneStarts) {
  const std::string site = "https://example.com/";
  struct Case {
    const char* name;
    std::string address;
    std::set<std::string> starts;
    std::vector<std::string> tries;
  };
  // In the first case firefox could start too, yet it must not be tried once the handler has
  // succeeded. In the last two the handler would succeed, so the empty list of tries shows that
  // the address is checked before anything is started.
  const Case cases[] = {
      {"the desktop's handler", site, {"default", "firefox"}, {"default " + site}},
      {"the first browser", site, {"firefox"}, {"default " + site, "firefox " + site}},
      {"the last browser",
       site,
       {"google-chrome"},
       {"default " + site, "firefox " + site, "chromium " + site, "google-chrome " + site}},
      {"none starts",
       "mailto:someone@example.com",
       {},
       {"default mailto:someone@example.com", "firefox mailto:someone@example.com",
        "chromium mailto:someone@example.com", "google-chrome mailto:someone@example.com"}},
      {"a refused address", "file:///etc/passwd", {"default"}, {}},
      {"an address with a second argument", "https://example.com/ --new-window", {"default"}, {}},
  };
  for (const Case& c : cases) {
    // A fresh starter for each case keeps the tries of one from leaking into the next.
    RecordingStarter starter(c.starts);
    openInBrowser(c.address, starter);
    EXPECT_EQ(starter.tries, c.tries) << c.name;
  }
}

TEST(BrowserOpening, OnWindowsTriesEdgeThenBothChromesThenFirefox) {
  const std::string site = "https://example.com/";
  // With no program able to start, the whole list is walked and its full order becomes visible.
  RecordingStarter starter({});
  openInBrowser(site, starter, kWindowsFallbackBrowsers);
  // The paths begin with a backslash and name no drive. The blank before each closing parenthesis
  // is the separator that tried() inserts, not part of the program's path.
  const std::vector<std::string> tries = {
      "default " + site,
      R"(\Program Files (x86)\Microsoft\Edge\Application\msedge.exe )" + site,
      R"(\Program Files\Google\Chrome\Application\chrome.exe )" + site,
      R"(\Program Files (x86)\Google\Chrome\Application\chrome.exe )" + site,
      R"(\Program Files\Mozilla Firefox\firefox.exe )" + site,
  };
  EXPECT_EQ(starter.tries, tries);
}

}  // namespace
}  // namespace morvel
