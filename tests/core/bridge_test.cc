/*
 * Drives the bridge as a page would: an operation name and JSON arguments go in, and a CallOutcome
 * comes back with a success flag, a text and the form of that text. The fixture publishes the
 * operations of an App that works against a recording shell, so tests can check the outcome and
 * also side effects such as dialogs and recent documents. Calls go in either directly as name and
 * arguments or as one JSON message, which handleMessage has to parse first.
 */
#include "bridge/bridge.h"

#include <gtest/gtest.h>

#include "app/published_operations.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace morvel {
namespace {

using nlohmann::json;

// The bridge is built from operations bound to app, so app has to be declared before it.
class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() { app.startup(&shell); }

  // Adds the "main.App." prefix, so tests give the bare method name while the expected error texts
  // show the full one.
  CallOutcome call(std::string_view name, const json& arguments) {
    return bridge.call(std::string("main.App.") + std::string(name), arguments);
  }

  testing::RecordingShell shell;
  App app{"start.md"};
  Bridge bridge{publishedOperations(app)};
  testing::TempDir dir;
};

TEST_F(BridgeTest, PublishesEveryPageOperationUnderMainApp) {
  // Vectors are compared element by element, so the order of publication is checked along with the
  // names.
  EXPECT_EQ(bridge.operationNames(),
            (std::vector<std::string>{"main.App.GetInitialFilePath", "main.App.SetInitialFilePath",
                                      "main.App.GetCurrentFilePath", "main.App.Greet",
                                      "main.App.ReadMarkdown", "main.App.OpenFile",
                                      "main.App.OpenInNotepad", "main.App.OpenLink",
                                      "main.App.StopWatcher"}));
}

TEST_F(BridgeTest, RejectsBadArgumentsWithoutRunningTheOperation) {
  struct Case {
    std::string_view method;
    json arguments;
    std::string expected;
  };
  // The cases cover a wrong number of arguments, a right number with a wrong JSON type, and
  // arguments that are no list. Positions in the messages count from 1.
  const Case cases[] = {
      {"ReadMarkdown", json::array(),
       "error parsing arguments: received 0 arguments to method 'main.App.ReadMarkdown', "
       "expected 1"},
      {"Greet", json::array({"a", "b"}),
       "error parsing arguments: received 2 arguments to method 'main.App.Greet', expected 1"},
      {"GetInitialFilePath", json::array({1}),
       "error parsing arguments: received 1 arguments to method 'main.App.GetInitialFilePath', "
       "expected 0"},
      {"SetInitialFilePath", json::array({42}),
       "error parsing arguments: argument 1: cannot decode a JSON number into text"},
      {"SetInitialFilePath", json::array({json::object()}),
       "error parsing arguments: argument 1: cannot decode a JSON object into text"},
      {"SetInitialFilePath", json::object(),
       "error parsing arguments: the arguments are not a JSON list"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call(c.method, c.arguments), (CallOutcome{false, c.expected})) << c.expected;
  }
  // Three of the rejected calls were to SetInitialFilePath, so an operation that ran despite its
  // bad argument could show up as a changed value here.
  EXPECT_EQ(app.GetInitialFilePath(), "start.md");  // nothing ran
  EXPECT_EQ(bridge.call("main.App.HandleLocalAssets", json::array()),
            (CallOutcome{false, "unknown bound method name 'main.App.HandleLocalAssets'"}));
}

TEST_F(BridgeTest, FulfilsWithTextsAsTheyAreAndOtherResultsAsJson) {
  const auto text = [](std::string value) {
    return CallOutcome{true, std::move(value), ResultForm::Text};
  };
  // The braces build a one-element JSON list, here ["x"], which matches the single argument Greet
  // expects.
  EXPECT_EQ(call("Greet", {"x"}), text("Hello x, It's show time!"));
  // An operation with no value to return is still fulfilled, with the JSON text null and the
  // default form instead of ResultForm::Text.
  EXPECT_EQ(call("SetInitialFilePath", {"other.md"}), (CallOutcome{true, "null"}));
  EXPECT_EQ(call("GetInitialFilePath", json::array()), text("other.md"));
  EXPECT_EQ(call("StopWatcher", json::array()), (CallOutcome{true, "null"}));
  EXPECT_EQ(call("GetCurrentFilePath", json::array()), text(""));
}

TEST_F(BridgeTest, RejectsWithThePlainErrorText) {
  const std::string missing = (dir.path() / "missing.md").string();
  EXPECT_EQ(
      call("ReadMarkdown", {missing}),
      (CallOutcome{false, "failed to read file: open " + missing + ": No such file or directory"}));
  EXPECT_EQ(call("OpenInNotepad", json::array()), (CallOutcome{false, "当前未有已打开阅读的文件"}));
  // A failed read is also shown in the error box; other rejections are not.
  const std::vector<MessageDialogOptions> boxes = shell.dialogs();
  // Two calls were rejected above but only the failed read left a box, so OpenInNotepad reports to
  // its caller alone.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].type, "error");
  EXPECT_EQ(boxes[0].title, "错误");
  EXPECT_EQ(boxes[0].message,
            "failed to read file: open " + missing + ": No such file or directory");
}

TEST_F(BridgeTest, TextResultsArriveAsValidUtf8) {
  // The length is given because the content holds a NUL, which would otherwise end the string. The
  // 19 bytes become 18: the three-byte mark goes, and the invalid byte E9 grows into the three
  // bytes of U+FFFD. The control character and the NUL pass through unchanged.
  const std::string path =
      dir.write("mixed.md", std::string("\xEF\xBB\xBF# caf\xE9 \"q\"\n\x01\0end", 19));
  const CallOutcome outcome = call("ReadMarkdown", {path});
  EXPECT_EQ(outcome, (CallOutcome{true, std::string("# caf\xEF\xBF\xBD \"q\"\n\x01\0end", 18),
                                  ResultForm::Text}));
}

TEST_F(BridgeTest, OnlyDocumentsReadJoinTheRecentFiles) {
  const std::string read = dir.write("read.md", "# Read\n");
  const std::string missing = (dir.path() / "missing.md").string();
  EXPECT_TRUE(call("ReadMarkdown", {read}).fulfilled);
  EXPECT_FALSE(call("ReadMarkdown", {missing}).fulfilled);
  EXPECT_FALSE(call("ReadMarkdown", {dir.path().string()}).fulfilled);  // a folder
  EXPECT_EQ(shell.recentDocuments(), std::vector<std::string>{read});
}

TEST_F(BridgeTest, HandlesPageMessages) {
  EXPECT_EQ(bridge.handleMessage(R"({"name":"main.App.Greet","args":["y"]})"),
            (CallOutcome{true, "Hello y, It's show time!", ResultForm::Text}));
  // A message without "args" is treated as a call with an empty list, so the argument count is
  // what rejects it.
  EXPECT_EQ(bridge.handleMessage(R"({"name":"main.App.Greet"})").text,
            "error parsing arguments: received 0 arguments to method 'main.App.Greet', expected 1");
  // Empty input, a list instead of an object, a name that is not text and broken JSON all end in
  // the same rejection.
  for (std::string_view malformed : {"", "[]", "{\"name\":3}", "{nope"}) {
    EXPECT_EQ(bridge.handleMessage(malformed), (CallOutcome{false, "malformed call message"}))
        << malformed;
  }
}

TEST_F(BridgeTest, OpenFileWrapsDialogFailures) {
  shell.openFileAnswer = std::string("/home/u/notes.md");
  EXPECT_EQ(call("OpenFile", json::array()),
            (CallOutcome{true, "/home/u/notes.md", ResultForm::Text}));
  shell.openFileAnswer = std::string();
  // An empty path is still fulfilled as text, not turned into null or an error.
  EXPECT_EQ(call("OpenFile", json::array()), (CallOutcome{true, "", ResultForm::Text}));
  shell.openFileAnswer = Error{"no portal"};
  EXPECT_EQ(call("OpenFile", json::array()),
            (CallOutcome{false, "failed to open file dialog: no portal"}));
}

}  // namespace
}  // namespace morvel
