// Bringing the page back after its web process ended: the App is made ready
// to start the page with the document it showed, or with none and a report
// when the page keeps ending.
#include "app/page_recovery.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace morvel {
namespace {

using std::chrono::seconds;

TEST(PageRecovery, RestartsWithTheDocumentShownOrWithoutItAndAReport) {
  testing::TempDir dir;
  const std::string read = dir.write("read.md", "# read");
  const auto report = [&](const std::string& how, const std::string& document) {
    return "the page stopped again right after a restart (its web process " + how +
           "); it is shown without the document " + document;
  };
  struct Step {
    seconds at;
    PageEnd end;
    std::optional<PageRestart> restart;
    std::string initialAfter;  // what the page will read at its start
  };
  struct Case {
    const char* name;
    bool readDocument;  // the page read `read` before it ended
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"before any read: the document it was started with",
       false,
       {{seconds(0), PageEnd::Crashed, PageRestart{"start.md", {}}, "start.md"}}},
      {"after a read: the document shown",
       true,
       {{seconds(0), PageEnd::OutOfMemory, PageRestart{read, {}}, read}}},
      {"ending again: without the document",
       true,
       {{seconds(0), PageEnd::Crashed, PageRestart{read, {}}, read},
        {seconds(1), PageEnd::Crashed, PageRestart{"", report("crashed", read)}, ""}}},
      {"ending again before any read",
       false,
       {{seconds(0), PageEnd::Crashed, PageRestart{"start.md", {}}, "start.md"},
        {seconds(1), PageEnd::OutOfMemory, PageRestart{"", report("ran out of memory", "")}, ""}}},
      {"ended by the window: left alone",
       true,
       {{seconds(0), PageEnd::EndedByHost, std::nullopt, "start.md"}}},
  };
  const auto start = PageRecoveryPolicy::Clock::now();
  for (const Case& c : cases) {
    testing::RecordingShell shell;
    App app("start.md");
    app.startup(&shell);
    if (c.readDocument) {
      ASSERT_TRUE(app.ReadMarkdown(read).ok());
    }
    PageRecovery recovery(app);
    for (const Step& step : c.steps) {
      EXPECT_EQ(recovery.onPageEnded(step.end, start + step.at), step.restart)
          << c.name << " at " << step.at.count() << " s";
      EXPECT_EQ(app.GetInitialFilePath(), step.initialAfter) << c.name;
    }
    EXPECT_TRUE(shell.dialogs().empty()) << c.name;  // the shell shows the report
  }
}

}  // namespace
}  // namespace morvel
