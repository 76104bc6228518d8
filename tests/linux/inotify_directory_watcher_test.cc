// The inotify facility alone, in a temporary folder: how records map to
// notifications, what ends a watch, overflow, closing and leaks.
#include "inotify_directory_watcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <vector>

#include "scratch_folder.h"

namespace morvel {
namespace {

using ::testing::HasSubstr;
using testing::ScratchFolder;
using Type = WatcherMessage::Type;
namespace fs = std::filesystem;

std::unique_ptr<DirectoryWatcher> newWatcher() {
  Result<std::unique_ptr<DirectoryWatcher>> created = InotifyDirectoryWatcher::create();
  if (!created.ok()) ADD_FAILURE() << created.error().message;
  return std::move(created).value();
}

// Every message up to the first notification named `marker` (not included).
// Gives up after ten seconds by closing the watcher.
std::vector<WatcherMessage> receiveUntil(DirectoryWatcher& watcher, const std::string& marker) {
  // next() blocks, so it runs on a thread of its own and the test can limit the wait.
  auto received = std::async(std::launch::async, [&] {
    std::vector<WatcherMessage> messages;
    for (;;) {
      WatcherMessage message = watcher.next();
      if (message.type == Type::Closed) break;
      // Tests make the marker last, so reaching it shows that everything reported before it has
      // been collected. It also proves the absence of notifications without a fixed pause.
      if (message.type == Type::Notification && message.notification.name == marker) break;
      messages.push_back(std::move(message));
    }
    return messages;
  });
  // Closing makes next() return Closed, which ends the loop; without it the get() below would wait
  // forever.
  if (received.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    ADD_FAILURE() << "no notification for " << marker;
    (void)watcher.close();
  }
  return received.get();
}

struct Seen {
  std::string name;
  unsigned kinds;
  bool operator==(const Seen&) const = default;
};
// GoogleTest finds this by its name and prints readable entries when two lists differ.
void PrintTo(const Seen& seen, std::ostream* out) { *out << seen.name << "/" << seen.kinds; }

std::vector<Seen> notificationsOf(const std::vector<WatcherMessage>& messages) {
  std::vector<Seen> seen;
  for (const WatcherMessage& message : messages) {
    // Any error fails the test here with its text, but is still added to the list.
    EXPECT_EQ(message.type, Type::Notification) << message.error;
    seen.push_back({message.notification.name, message.notification.kinds});
  }
  return seen;
}

TEST(InotifyDirectoryWatcher, RecordsBecomeNotificationsOfTheirKind) {
  // Expected lists are complete and in order: a new file gives a creation and then a write, a
  // rename gives one entry for each name. An empty list means that nothing may arrive before the
  // marker.
  struct Case {
    const char* what;
    std::function<void(const ScratchFolder&)> change;
    std::vector<Seen> expected;  // names relative to the folder
  } cases[] = {
      {"saved in place", [](auto& f) { f.write("notes.md", "2"); }, {{"notes.md", kWritten}}},
      {"created",
       [](auto& f) { f.write("new.md", "1"); },
       {{"new.md", kCreated}, {"new.md", kWritten}}},
      {"renamed onto the name",
       [](auto& f) { fs::rename(f.at("draft.md"), f.at("notes.md")); },
       {{"draft.md", kMovedAway}, {"notes.md", kCreated}}},
      {"deleted", [](auto& f) { fs::remove(f.at("notes.md")); }, {{"notes.md", kRemoved}}},
      {"attributes",
       [](auto& f) { ::chmod(f.at("notes.md").c_str(), 0600); },
       {{"notes.md", kAttributesChanged}}},
      {"only read", [](auto& f) { std::ifstream(f.at("notes.md")).get(); }, {}},
      {"written in a subfolder", [](auto& f) { f.write("sub/deeper.md", "1"); }, {}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh folder, filled before the watch is added so that the setup itself is
    // not reported.
    ScratchFolder folder;
    folder.write("notes.md", "1");
    folder.write("draft.md", "1");
    fs::create_directory(folder.at("sub"));
    folder.write("sub/deeper.md", "1");
    auto watcher = newWatcher();
    ASSERT_TRUE(watcher->addDirectory(folder.path()).ok());

    c.change(folder);
    folder.write("marker", "");
    std::vector<Seen> expected;
    // Notifications carry full paths, so the table's relative names are joined to this case's
    // folder.
    for (const Seen& seen : c.expected) expected.push_back({folder.at(seen.name), seen.kinds});
    EXPECT_EQ(notificationsOf(receiveUntil(*watcher, folder.at("marker"))), expected) << c.what;
  }
}

TEST(InotifyDirectoryWatcher, NamesAreTheCleanedFolderJoinedWithTheEntry) {
  ScratchFolder folder;
  auto watcher = newWatcher();
  // The folder "sub" does not exist, so the add can succeed only if the path is cleaned as text
  // before the system resolves it.
  ASSERT_TRUE(watcher->addDirectory(folder.path() + "/./sub/..//").ok());
  folder.write("notes.md", "1");
  const WatcherMessage first = watcher->next();
  EXPECT_EQ(first.notification.name, folder.at("notes.md"));
}

TEST(InotifyDirectoryWatcher, AddingWhatIsNoFolderFails) {
  ScratchFolder folder;
  folder.write("notes.md", "1");
  auto watcher = newWatcher();
  const Status missing = watcher->addDirectory(folder.at("missing"));
  ASSERT_FALSE(missing.ok());
  EXPECT_THAT(missing.error().message, HasSubstr("No such file or directory"));
  // inotify can watch plain files too, so refusing one is a rule of this watcher.
  const Status file = watcher->addDirectory(folder.at("notes.md"));
  ASSERT_FALSE(file.ok());
  EXPECT_THAT(file.error().message, HasSubstr("Not a directory"));
}

// A second folder on the same watcher carries the marker, since the first
// one is gone.
TEST(InotifyDirectoryWatcher, AFolderRemovedOrRenamedIsNoLongerWatched) {
  for (const bool renamed : {false, true}) {
    ScratchFolder parent;
    ScratchFolder markers;
    fs::create_directory(parent.at("docs"));
    auto watcher = newWatcher();
    ASSERT_TRUE(watcher->addDirectory(parent.at("docs")).ok());
    ASSERT_TRUE(watcher->addDirectory(markers.path()).ok());

    if (renamed) {
      fs::rename(parent.at("docs"), parent.at("moved"));
      // An inotify watch follows the folder itself, not its name. Unless the watch is dropped on
      // the rename, this write would still be reported.
      parent.write("moved/notes.md", "written in the renamed folder");
    } else {
      fs::remove_all(parent.at("docs"));
    }
    // The new folder has the old name but is a different one, and must not be picked up in place
    // of the old.
    fs::create_directory(parent.at("docs"));
    parent.write("docs/notes.md", "a new folder under the old name");
    markers.write("marker", "");
    // The removal or rename of the watched folder is not reported either.
    EXPECT_TRUE(receiveUntil(*watcher, markers.at("marker")).empty()) << renamed;
  }
}

TEST(InotifyDirectoryWatcher, OverflowIsAnErrorAndWatchingGoesOn) {
  // Stays in use if the file below cannot be opened. The flood goes 5000 records past the limit,
  // as the watcher may take some out meanwhile.
  std::size_t kernelLimit = 16384;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> kernelLimit;
  ScratchFolder folder;
  folder.write("a", "");
  folder.write("b", "");
  auto watcher = newWatcher();
  ASSERT_TRUE(watcher->addDirectory(folder.path()).ok());
  // Nobody receives meanwhile; alternating names keeps the kernel from
  // merging the records.
  for (std::size_t i = 0; i < kernelLimit + 5000; ++i) {
    ::chmod(folder.at(i % 2 ? "a" : "b").c_str(), i % 4 < 2 ? 0600 : 0644);
  }
  // Changes made before the overflow is drained are lost with it; the error
  // comes after what the kernel queue did hold.
  auto overflow = std::async(std::launch::async, [&] {
    // Passes over the notifications that were queued before the overflow and stops at the first
    // error, or at Closed.
    for (;;) {
      WatcherMessage message = watcher->next();
      if (message.type != Type::Notification) return message;
    }
  });
  // The future's destructor waits for its thread, so the watcher is closed before FAIL returns
  // from the test.
  if (overflow.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    (void)watcher->close();
    FAIL() << "no overflow reported";
  }
  const WatcherMessage error = overflow.get();
  ASSERT_EQ(error.type, Type::Error);
  EXPECT_EQ(error.error, "event queue overflow: changes were lost");

  // Written only after the error was received, so this change finds room in the kernel queue again
  // and must arrive, with no second error before it.
  folder.write("notes.md", "after the flood");
  for (const WatcherMessage& message : receiveUntil(*watcher, folder.at("notes.md"))) {
    EXPECT_EQ(message.type, Type::Notification) << message.error;
  }
}

TEST(InotifyDirectoryWatcher, CloseIsSynchronousRepeatableAndFreesAWaitingReader) {
  ScratchFolder folder;
  folder.write("a", "");
  auto watcher = newWatcher();
  ASSERT_TRUE(watcher->addDirectory(folder.path()).ok());
  for (int i = 0; i < 200; ++i) folder.write(i % 2 ? "a" : "b", "x");  // more than the queue holds
  // Gives the watcher time to fill its queue with nobody reading, so that close has to work with a
  // backlog.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  EXPECT_TRUE(watcher->close().ok());
  EXPECT_TRUE(watcher->close().ok());
  // What was still queued is dropped, not delivered after the close.
  EXPECT_EQ(watcher->next().type, Type::Closed);
  EXPECT_FALSE(watcher->addDirectory(folder.path()).ok());
}

TEST(InotifyDirectoryWatcher, LeavesNoDescriptorOrThreadBehind) {
  ScratchFolder folder;
  // The baseline is taken before the first watcher exists. Because the counts at the end must
  // match exactly, each watcher's thread has to be finished, not just told to stop, when its
  // destructor returns.
  const std::size_t descriptors = testing::openDescriptors();
  const std::size_t threads = testing::threads();
  for (int i = 0; i < 100; ++i) {
    auto watcher = newWatcher();
    ASSERT_TRUE(watcher->addDirectory(folder.path()).ok());
    folder.write("notes.md", std::to_string(i));
    // Odd rounds close twice, here and in the destructor, so a descriptor must not be released a
    // second time.
    if (i % 2) (void)watcher->close();  // the others close on destruction
  }
  EXPECT_EQ(testing::openDescriptors(), descriptors);
  EXPECT_EQ(testing::threads(), threads);
}

}  // namespace
}  // namespace morvel
