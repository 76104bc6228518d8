// The error box "错误": shown at once for a command the user waits on, and
// queued one at a time for failures that come unasked.
#include "app/error_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/recording_shell.h"

namespace morvel {
namespace {

// Holds the window thread's work until the test runs it, as a busy window
// thread would; the dialog it shows can be made to fail.
class HeldWorkShell : public testing::RecordingShell {
 public:
  void runOnWindowThread(std::function<void()> work) override { held.push_back(std::move(work)); }
  Result<std::string> showMessageDialog(const MessageDialogOptions& options) override {
    (void)RecordingShell::showMessageDialog(options);
    if (failDialogs) return Error{"no display"};
    return std::string("Ok");
  }
  void runHeld() {
    std::vector<std::function<void()>> work;
    work.swap(held);
    for (const auto& run : work) run();
  }

  std::vector<std::function<void()>> held;
  bool failDialogs = false;
};

std::vector<std::string> messagesOf(const std::vector<MessageDialogOptions>& boxes) {
  std::vector<std::string> messages;
  for (const MessageDialogOptions& box : boxes) {
    EXPECT_EQ(box.type, "error");
    EXPECT_EQ(box.title, "错误");
    messages.push_back(box.message);
  }
  return messages;
}

TEST(ErrorBox, ShowsTheMessageUnderTheTitleAndWaitsForTheAnswer) {
  testing::RecordingShell shell;
  const Result<std::string> closed = showErrorBox(shell, "文件不存在: /a.md");
  ASSERT_TRUE(closed.ok());
  EXPECT_EQ(closed.value(), "Ok");
  EXPECT_EQ(messagesOf(shell.dialogs()), std::vector<std::string>{"文件不存在: /a.md"});
}

TEST(ErrorBox, QueuedBoxesComeOneAtATime) {
  // Each step either shows a message or lets the window thread run what it
  // holds; the boxes shown are those whose show found no box open.
  struct Step {
    const char* show;  // nullptr: run the held work
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool failDialogs;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"one", {{"a"}, {nullptr}}, false, {"a"}},
      {"a second while the first waits", {{"a"}, {"b"}, {nullptr}}, false, {"a"}},
      {"again once closed", {{"a"}, {nullptr}, {"b"}, {nullptr}}, false, {"a", "b"}},
      {"again after a box that failed", {{"a"}, {nullptr}, {"b"}, {nullptr}}, true, {"a", "b"}},
  };
  for (const Case& c : cases) {
    HeldWorkShell shell;
    shell.failDialogs = c.failDialogs;
    QueuedErrorBox box;
    for (const Step& step : c.steps) {
      if (step.show) {
        box.show(&shell, step.show);
      } else {
        shell.runHeld();
      }
    }
    EXPECT_EQ(messagesOf(shell.dialogs()), c.shown) << c.name;
  }
}

TEST(ErrorBox, AQueuedBoxBeforeTheShellExistsIsDropped) {
  QueuedErrorBox box;
  box.show(nullptr, "early");
  HeldWorkShell shell;
  box.show(&shell, "later");
  shell.runHeld();
  EXPECT_EQ(messagesOf(shell.dialogs()), std::vector<std::string>{"later"});
}

}  // namespace
}  // namespace morvel
