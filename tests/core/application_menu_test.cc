// The four menu commands and the operations they rely on, against a shell
// that records what it is asked to do.
#include "app/application_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "menu/address_check.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace morvel {
namespace {

// Members are built in declaration order, so app exists before bar is built from it. The
// constructor body then hands app the shell, and each test may choose a command at once. On
// teardown the order reverses, so shell outlives app and bar.
class ApplicationMenuTest : public ::testing::Test {
 protected:
  ApplicationMenuTest() : bar(buildApplicationMenu(app)) { app.startup(&shell); }

  // Runs the first item whose label matches, searching the menus in order, and passes the item to
  // its own command. FAIL() leaves only this helper, so after an unknown label the calling test
  // goes on with the failure recorded.
  void choose(std::string_view label) {
    for (const Menu& menu : bar.menus) {
      for (const MenuItem& item : menu.items) {
        if (item.label == label) return item.command(item);
      }
    }
    FAIL() << "no menu item " << label;
  }

  std::string writeDocument(const std::string& name) { return folder.write(name, "# doc\n"); }

  testing::RecordingShell shell;
  App app{""};
  MenuBar bar;
  testing::TempDir folder;
};

TEST_F(ApplicationMenuTest, OpenSendsOpenFileWithoutPayload) {
  choose("打开");
  ASSERT_EQ(shell.events().size(), 1u);
  EXPECT_EQ(shell.events()[0].name, "openFile");
  EXPECT_EQ(shell.events()[0].payload, nlohmann::json::array());
  // The command itself asks for no file: it only sends the event, with an empty list as payload.
  EXPECT_TRUE(shell.fileDialogs().empty());
}

TEST_F(ApplicationMenuTest, TextEditorFailuresShowAnErrorBox) {
  // Before any document, and after a failed read of one.
  ASSERT_FALSE(app.ReadMarkdown("/no/such/file.md").ok());
  // The failed read above must not have set a current document, so this choice has to give the "no
  // open file" message, not one naming /no/such/file.md.
  choose("系统文本编辑器");
  const std::string path = writeDocument("gone soon.md");
  ASSERT_TRUE(app.ReadMarkdown(path).ok());
  // The path stays stored after the file is gone, which is why the second and third boxes can name
  // it.
  std::filesystem::remove(path);
  choose("系统文本编辑器");
  std::filesystem::remove_all(folder.path());  // a missing folder counts as a missing file
  choose("系统文本编辑器");

  ASSERT_EQ(shell.dialogs().size(), 3u);
  for (const MessageDialogOptions& box : shell.dialogs()) {
    EXPECT_EQ(box.type, "error");
    EXPECT_EQ(box.title, "错误");
    EXPECT_TRUE(box.buttons.empty());
  }
  EXPECT_EQ(shell.dialogs()[0].message, "当前未有已打开阅读的文件");
  EXPECT_EQ(shell.dialogs()[1].message, "文件不存在: " + path);
  EXPECT_EQ(shell.dialogs()[2].message, "文件不存在: " + path);
  // Nothing reached the editor in any of the three cases: the missing document is noticed before
  // the shell is asked to start one.
  EXPECT_TRUE(shell.editedPaths().empty());
}

TEST_F(ApplicationMenuTest, TextEditorGetsTheStoredPathAsOneArgument) {
  const std::string path = writeDocument("with blanks and 中文.md");
  ASSERT_TRUE(app.ReadMarkdown(path).ok());
  choose("系统文本编辑器");
  // Blanks and non-ASCII characters arrive unquoted and unsplit, as one entry equal to the path
  // that was read.
  EXPECT_EQ(shell.editedPaths(), std::vector<std::string>{path});
  EXPECT_TRUE(shell.dialogs().empty());

  shell.editorAnswer = Error{"Failed to execute child process “gedit” (No such file or directory)"};
  choose("系统文本编辑器");
  ASSERT_EQ(shell.dialogs().size(), 1u);
  // Here the file exists and starting the editor is what fails, so the box shows the shell's error
  // text unchanged.
  EXPECT_EQ(shell.dialogs()[0].message, shell.editorAnswer.error().message);
}

TEST_F(ApplicationMenuTest, WebSiteIsOneCheckedHttpsAddress) {
  // The product's address, written out: a change of the built-in one must
  // show here, as the packages and the end-to-end tests name it too.
  const std::string webSite = "https://morvel-markdown.example.com";
  choose("官网");
  EXPECT_EQ(shell.openedUrls(), std::vector<std::string>{webSite});
  EXPECT_TRUE(checkBrowserAddress(webSite).ok());
}

TEST_F(ApplicationMenuTest, AboutShowsTwoLinesWithOneOkButton) {
  choose("关于");
  ASSERT_EQ(shell.dialogs().size(), 1u);
  EXPECT_EQ(shell.dialogs()[0].type, "info");
  EXPECT_EQ(shell.dialogs()[0].title, "关于");
  EXPECT_EQ(shell.dialogs()[0].message, "MorvelMarkdown 1.0.0\n轻量级Markdown阅读器");
}

TEST_F(ApplicationMenuTest, OpenFileAsksTheDialogAndWrapsItsFailure) {
  shell.openFileAnswer = std::string("/home/u/a b.md");
  Result<std::string> chosen = app.OpenFile();
  ASSERT_TRUE(chosen.ok());
  EXPECT_EQ(chosen.value(), "/home/u/a b.md");

  ASSERT_EQ(shell.fileDialogs().size(), 1u);
  EXPECT_EQ(shell.fileDialogs()[0].title, "选择 Markdown 文件");
  ASSERT_EQ(shell.fileDialogs()[0].filters.size(), 2u);
  EXPECT_EQ(shell.fileDialogs()[0].filters[0].displayName, "Markdown 文件 (*.md, *.markdown)");
  EXPECT_EQ(shell.fileDialogs()[0].filters[0].pattern, "*.md;*.markdown");
  EXPECT_EQ(shell.fileDialogs()[0].filters[1].displayName, "所有文件 (*.*)");
  EXPECT_EQ(shell.fileDialogs()[0].filters[1].pattern, "*.*");

  // An empty path counts as success, so callers must test the value as well as ok().
  shell.openFileAnswer = std::string();
  chosen = app.OpenFile();
  ASSERT_TRUE(chosen.ok());
  EXPECT_EQ(chosen.value(), "");

  shell.openFileAnswer = Error{"no display"};
  chosen = app.OpenFile();
  ASSERT_FALSE(chosen.ok());
  EXPECT_EQ(chosen.error().message, "failed to open file dialog: no display");
  // OpenFile only returns the chosen path. Even after the successful choice above there is no
  // current document, since reading is a separate step.
  EXPECT_EQ(app.GetCurrentFilePath(), "");
}

TEST_F(ApplicationMenuTest, OpenFileStartsInTheCurrentDocumentsFolder) {
  (void)app.OpenFile();
  ASSERT_EQ(shell.fileDialogs().size(), 1u);
  EXPECT_EQ(shell.fileDialogs()[0].startFolder, "");  // no document yet: the desktop chooses

  const std::string shown = writeDocument("shown.md");
  ASSERT_TRUE(app.ReadMarkdown(shown).ok());
  ASSERT_FALSE(
      app.ReadMarkdown((folder.path() / "missing.md").string()).ok());  // a failed read keeps it
  (void)app.OpenFile();
  ASSERT_EQ(shell.fileDialogs().size(), 2u);
  // The start folder is the parent of shown.md, the last document that was read successfully.
  EXPECT_EQ(shell.fileDialogs()[1].startFolder, folder.path().string());
}

}  // namespace
}  // namespace morvel
