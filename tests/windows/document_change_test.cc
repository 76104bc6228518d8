// The watcher's names against the core's filter, as the App's watch loop
// applies it: which changes made from Linux reload a document, by the form
// of the document's path.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "linux_side.h"
#include "support/path_rules.h"
#include "support/utf16.h"
#include "watch/watch_loop.h"
#include "watcher_receiving.h"

namespace morvel {
namespace {

using testing::LinuxScratchFolder;
using DocumentChangeTest = testing::LinuxChangesTest;

// Sets the process's current folder for a scope.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder) {
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    previous_ = previous;
    SetCurrentDirectoryW(utf16::fromUtf8(folder).c_str());
  }
  ~CurrentFolder() { SetCurrentDirectoryW(previous_.c_str()); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::wstring previous_;
};

TEST_F(DocumentChangeTest, OnlyChangesOfTheDocumentUnderItsOwnNameReloadIt) {
  struct Case {
    const char* what;
    const char* file;  // the document on disk
    std::function<void(const LinuxScratchFolder&, const std::string&)> change;
    bool reloads;
    const char* readAs = nullptr;  // the name the read had, when not the file's
    bool relative = false;         // read relative to the current folder
  } cases[] = {
      {"saved in place", "notes.md", [](auto& f, auto& n) { f.write(n, "2"); }, true},
      {"appended to", "notes.md", [](auto& f, auto& n) { f.append(n, "2"); }, true},
      {"replaced by a rename", "notes.md", [](auto& f, auto& n) { f.replace(n, "2"); }, true},
      {"a Chinese name replaced", "笔记 1.md", [](auto& f, auto& n) { f.replace(n, "2"); }, true},
      {"deleted", "notes.md", [](auto& f, auto& n) { f.remove(n); }, false},
      {"moved away", "notes.md", [](auto& f, auto& n) { f.rename(n, "old.md"); }, false},
      {"another file written", "notes.md", [](auto& f, auto&) { f.write("image.png", "2"); },
       false},
      {"relative to the current folder", "notes.md", [](auto& f, auto& n) { f.append(n, "2"); },
       true, nullptr, true},
      {"read in other letter case", "notes.md", [](auto& f, auto& n) { f.append(n, "2"); }, false,
       "NOTES.md"},
  };
  for (const Case& c : cases) {
    LinuxScratchFolder folder;
    folder.write(c.file, "1");
    const std::string name = c.readAs ? c.readAs : c.file;
    const std::string watched = c.relative ? name : folder.at(name);
    CurrentFolder current(folder.path());

    auto watcher = testing::newWatcher();
    ASSERT_TRUE(watcher->addDirectory(paths::folderPart(watched)).ok()) << c.what;
    c.change(folder, c.file);
    folder.write("marker", "");
    const std::string marker = c.relative ? std::string("marker") : folder.at("marker");

    bool reloaded = false;
    for (const WatcherMessage& message : testing::receiveUntil(*watcher, marker)) {
      reloaded |= isDocumentChange(message.notification, paths::clean(watched));
    }
    EXPECT_EQ(reloaded, c.reloads) << c.what;
  }
}

}  // namespace
}  // namespace morvel
