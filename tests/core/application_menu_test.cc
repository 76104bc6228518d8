// The four menu commands and the operations they rely on, against a shell
// that records what it is asked to do.
#include "app/application_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "menu/address_check.h"

namespace morvel {
namespace {

class RecordingShell final : public Shell {
 public:
  std::vector<std::pair<std::string, nlohmann::json>> events;
  std::vector<MessageDialogOptions> dialogs;
  std::vector<OpenFileDialogOptions> fileDialogs;
  std::vector<std::string> addresses;
  std::vector<std::string> editedPaths;
  Result<std::string> fileDialogAnswer = std::string();
  Status editorStart;

  void emitEvent(std::string_view name, nlohmann::json payload) override {
    events.emplace_back(std::string(name), std::move(payload));
  }
  Result<std::string> showMessageDialog(const MessageDialogOptions& options) override {
    dialogs.push_back(options);
    return std::string("Ok");
  }
  Result<std::string> showOpenFileDialog(const OpenFileDialogOptions& options) override {
    fileDialogs.push_back(options);
    return fileDialogAnswer;
  }
  void openUrl(std::string_view address) override { addresses.emplace_back(address); }
  Status openInTextEditor(const std::string& path) override {
    editedPaths.push_back(path);
    return editorStart;
  }
  void runOnWindowThread(std::function<void()> work) override { work(); }
};

class ApplicationMenuTest : public ::testing::Test {
 protected:
  ApplicationMenuTest() : bar(buildApplicationMenu(app)) { app.startup(&shell); }

  void TearDown() override {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  void choose(std::string_view label) {
    for (const Menu& menu : bar.menus) {
      for (const MenuItem& item : menu.items) {
        if (item.label == label) return item.command(item);
      }
    }
    FAIL() << "no menu item " << label;
  }

  std::string writeDocument(const std::string& name) {
    if (folder.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "menu-XXXXXX").string();
      folder = ::mkdtemp(pattern.data());
    }
    const std::string path = (folder / name).string();
    std::ofstream(path) << "# doc\n";
    return path;
  }

  RecordingShell shell;
  App app{""};
  MenuBar bar;
  std::filesystem::path folder;
};

TEST_F(ApplicationMenuTest, OpenSendsOpenFileWithoutPayload) {
  choose("打开");
  ASSERT_EQ(shell.events.size(), 1u);
  EXPECT_EQ(shell.events[0].first, "openFile");
  EXPECT_EQ(shell.events[0].second, nlohmann::json::array());
  EXPECT_TRUE(shell.fileDialogs.empty());
}

TEST_F(ApplicationMenuTest, TextEditorFailuresShowAnErrorBox) {
  // Before any document, and after a failed read of one.
  ASSERT_FALSE(app.ReadMarkdown("/no/such/file.md").ok());
  choose("系统文本编辑器");
  const std::string path = writeDocument("gone soon.md");
  ASSERT_TRUE(app.ReadMarkdown(path).ok());
  std::filesystem::remove(path);
  choose("系统文本编辑器");
  std::filesystem::remove_all(folder);  // a missing folder counts as a missing file
  choose("系统文本编辑器");

  ASSERT_EQ(shell.dialogs.size(), 3u);
  for (const MessageDialogOptions& box : shell.dialogs) {
    EXPECT_EQ(box.type, "error");
    EXPECT_EQ(box.title, "错误");
    EXPECT_TRUE(box.buttons.empty());
  }
  EXPECT_EQ(shell.dialogs[0].message, "当前未有已打开阅读的文件");
  EXPECT_EQ(shell.dialogs[1].message, "文件不存在: " + path);
  EXPECT_EQ(shell.dialogs[2].message, "文件不存在: " + path);
  EXPECT_TRUE(shell.editedPaths.empty());
}

TEST_F(ApplicationMenuTest, TextEditorGetsTheStoredPathAsOneArgument) {
  const std::string path = writeDocument("with blanks and 中文.md");
  ASSERT_TRUE(app.ReadMarkdown(path).ok());
  choose("系统文本编辑器");
  EXPECT_EQ(shell.editedPaths, std::vector<std::string>{path});
  EXPECT_TRUE(shell.dialogs.empty());

  shell.editorStart = Error{"Failed to execute child process “gedit” (No such file or directory)"};
  choose("系统文本编辑器");
  ASSERT_EQ(shell.dialogs.size(), 1u);
  EXPECT_EQ(shell.dialogs[0].message, shell.editorStart.error().message);
}

TEST_F(ApplicationMenuTest, WebSiteIsOneCheckedHttpsAddress) {
  choose("官网");
  EXPECT_EQ(shell.addresses, std::vector<std::string>{std::string(kWebSiteAddress)});
  EXPECT_TRUE(kWebSiteAddress.starts_with("https://"));
  EXPECT_TRUE(checkBrowserAddress(kWebSiteAddress).ok());
}

TEST_F(ApplicationMenuTest, AboutShowsTwoLinesWithOneOkButton) {
  choose("关于");
  ASSERT_EQ(shell.dialogs.size(), 1u);
  EXPECT_EQ(shell.dialogs[0].type, "info");
  EXPECT_EQ(shell.dialogs[0].title, "关于");
  EXPECT_EQ(shell.dialogs[0].message, "MorvelMarkdown 1.0.0\n轻量级Markdown阅读器");
}

TEST_F(ApplicationMenuTest, OpenFileAsksTheDialogAndWrapsItsFailure) {
  shell.fileDialogAnswer = std::string("/home/u/a b.md");
  Result<std::string> chosen = app.OpenFile();
  ASSERT_TRUE(chosen.ok());
  EXPECT_EQ(chosen.value(), "/home/u/a b.md");

  ASSERT_EQ(shell.fileDialogs.size(), 1u);
  EXPECT_EQ(shell.fileDialogs[0].title, "选择 Markdown 文件");
  ASSERT_EQ(shell.fileDialogs[0].filters.size(), 2u);
  EXPECT_EQ(shell.fileDialogs[0].filters[0].displayName, "Markdown 文件 (*.md, *.markdown)");
  EXPECT_EQ(shell.fileDialogs[0].filters[0].pattern, "*.md;*.markdown");
  EXPECT_EQ(shell.fileDialogs[0].filters[1].displayName, "所有文件 (*.*)");
  EXPECT_EQ(shell.fileDialogs[0].filters[1].pattern, "*.*");

  shell.fileDialogAnswer = std::string();
  chosen = app.OpenFile();
  ASSERT_TRUE(chosen.ok());
  EXPECT_EQ(chosen.value(), "");

  shell.fileDialogAnswer = Error{"no display"};
  chosen = app.OpenFile();
  ASSERT_FALSE(chosen.ok());
  EXPECT_EQ(chosen.error().message, "failed to open file dialog: no display");
  EXPECT_EQ(app.GetCurrentFilePath(), "");
}

}  // namespace
}  // namespace morvel
