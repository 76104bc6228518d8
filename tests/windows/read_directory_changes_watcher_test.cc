// The ReadDirectoryChangesW facility under Wine, with the changes made from
// the Linux side: how records map to notifications, names, what ends a
// watch, overflow, closing and leaks.
#include "read_directory_changes_watcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "linux_side.h"
#include "watcher_receiving.h"

namespace morvel {
namespace {

using ::testing::HasSubstr;
using testing::LinuxScratchFolder;
using testing::newWatcher;
using testing::receiveUntil;
using Type = WatcherMessage::Type;

// The part of a notification the tests compare. The defaulted equality lets whole vectors be
// compared in order by EXPECT_EQ.
struct Seen {
  std::string name;
  unsigned kinds;
  bool operator==(const Seen&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so a failed comparison shows the name and
// the number of the kinds instead of raw bytes.
void PrintTo(const Seen& seen, std::ostream* out) { *out << seen.name << "/" << seen.kinds; }

// Writes of one name in a row count once: whether the system reports the
// truncation and the write of one save as one record or two depends on when
// the next read was issued. Every other record counts.
std::vector<Seen> notificationsOf(const std::vector<WatcherMessage>& messages) {
  std::vector<Seen> seen;
  for (const WatcherMessage& message : messages) {
    // A message of another type fails the test with its error text, but the loop goes on, so the
    // remaining records still show in the result.
    EXPECT_EQ(message.type, Type::Notification) << message.error;
    const Seen next{message.notification.name, message.notification.kinds};
    // Only neighbours are merged: writes of a, a, b, a give a, b, a. Two equal records of another
    // kind both stay, so a doubled creation would be noticed.
    if (!seen.empty() && seen.back() == next && next.kinds == kWritten) continue;
    seen.push_back(next);
  }
  return seen;
}

using ReadDirectoryChangesWatcherTest = testing::LinuxChangesTest;

TEST_F(ReadDirectoryChangesWatcherTest, RecordsBecomeNotificationsOfTheirKind) {
  struct Case {
    const char* what;
    std::function<void(const LinuxScratchFolder&)> change;
    std::vector<Seen> expected;  // names relative to the folder
  } cases[] = {
      {"saved in place", [](auto& f) { f.write("notes.md", "2"); }, {{"notes.md", kWritten}}},
      {"appended to", [](auto& f) { f.append("notes.md", "2"); }, {{"notes.md", kWritten}}},
      {"created",
       [](auto& f) { f.write("new.md", "1"); },
       {{"new.md", kCreated}, {"new.md", kWritten}}},
      {"replaced by a rename",
       [](auto& f) { f.replace("notes.md", "2"); },
       {{"notes.md.tmp~", kCreated},
        {"notes.md.tmp~", kWritten},
        {"notes.md.tmp~", kMovedAway},
        {"notes.md", kCreated}}},
      {"renamed away",
       [](auto& f) { f.rename("notes.md", "moved.md"); },
       {{"notes.md", kMovedAway}, {"moved.md", kCreated}}},
      {"deleted", [](auto& f) { f.remove("notes.md"); }, {{"notes.md", kRemoved}}},
      {"a Chinese name",
       [](auto& f) { f.write("笔记.md", "1"); },
       {{"笔记.md", kCreated}, {"笔记.md", kWritten}}},
      {"written in a subfolder", [](auto& f) { f.write("sub/deeper.md", "1"); }, {}},
  };
  for (const Case& c : cases) {
    // Each case gets its own folder and watcher, and the starting files are made before
    // addDirectory, so that the expected lists hold only what the change itself causes.
    LinuxScratchFolder folder;
    folder.write("notes.md", "1");
    folder.makeFolder("sub");
    folder.write("sub/deeper.md", "1");
    auto watcher = newWatcher();
    ASSERT_TRUE(watcher->addDirectory(folder.path()).ok());

    c.change(folder);
    // Written after the change, the marker ends the receiving. This is how the empty list of the
    // subfolder case is checked without waiting for a timeout: nothing may arrive before the
    // marker.
    folder.write("marker", "");
    std::vector<Seen> expected;
    // The table holds bare names, but the watcher reports full ones, so "new.md" is compared as
    // the folder's Windows path, a backslash and "new.md".
    for (const Seen& seen : c.expected) expected.push_back({folder.at(seen.name), seen.kinds});
    EXPECT_EQ(notificationsOf(receiveUntil(*watcher, folder.at("marker"))), expected) << c.what;
  }
}

TEST_F(ReadDirectoryChangesWatcherTest, NamesAreTheCleanedFolderJoinedWithTheEntry) {
  LinuxScratchFolder folder;
  folder.makeFolder("sub");
  auto watcher = newWatcher();
  // Mixed separators, ".", ".." and trailing slashes that together still mean the folder itself;
  // none of them may show up in the reported name.
  std::string messy = folder.path() + "/./sub/..//";
  ASSERT_TRUE(watcher->addDirectory(messy).ok());
  folder.write("notes.md", "1");
  // Creating and writing the file both carry the same name, so it is enough to look at the first
  // message.
  EXPECT_EQ(watcher->next().notification.name, folder.at("notes.md"));
}

TEST_F(ReadDirectoryChangesWatcherTest, AddingWhatIsNoFolderFails) {
  LinuxScratchFolder folder;
  folder.write("notes.md", "1");
  auto watcher = newWatcher();
  const Status missing = watcher->addDirectory(folder.at("missing"));
  ASSERT_FALSE(missing.ok());
  // The message has to name the path that failed, followed by a colon and the reason.
  EXPECT_THAT(missing.error().message, HasSubstr(folder.at("missing") + ": "));
  const Status file = watcher->addDirectory(folder.at("notes.md"));
  ASSERT_FALSE(file.ok());
  EXPECT_THAT(file.error().message, HasSubstr(folder.at("notes.md") + ": "));
}

// A second folder on the same watcher carries the marker, since the first
// one is gone.
TEST_F(ReadDirectoryChangesWatcherTest, AFolderRemovedOrRenamedIsNoLongerWatched) {
  for (const bool renamed : {false, true}) {
    LinuxScratchFolder parent;
    LinuxScratchFolder markers;
    parent.makeFolder("docs");
    auto watcher = newWatcher();
    // The watch is on docs itself, not on its parent, so what happens to docs is a change to the
    // watched folder and not to one of its entries.
    ASSERT_TRUE(watcher->addDirectory(parent.at("docs")).ok());
    ASSERT_TRUE(watcher->addDirectory(markers.path()).ok());
    if (renamed) {
      parent.rename("docs", "moved");
      // An open directory handle follows a rename. A watch still running would report this file
      // under the old name it was added with, docs\notes.md, which the loop below rules out.
      parent.write("moved/notes.md", "written in the renamed folder");
    } else {
      parent.removeTree("docs");
    }
    // The old path exists again, but as another folder. A watcher that reopened it by name would
    // report the file written next.
    parent.makeFolder("docs");
    parent.write("docs/notes.md", "a new folder under the old name");
    markers.write("marker", "");
    // Only the name is checked, so other messages may come before the marker.
    for (const WatcherMessage& message : receiveUntil(*watcher, markers.at("marker"))) {
      EXPECT_NE(message.notification.name, parent.at("docs\\notes.md")) << renamed;
    }
  }
}

TEST_F(ReadDirectoryChangesWatcherTest, OverflowIsAnErrorAndWatchingGoesOn) {
  LinuxScratchFolder folder;
  auto watcher = newWatcher();
  ASSERT_TRUE(watcher->addDirectory(folder.path()).ok());
  // Nobody receives meanwhile: the reader waits for room in the queue, and
  // the system's records outgrow the buffer.
  folder.flood(1000);
  // Receiving runs on a thread of its own so that the wait can be limited. Notifications queued
  // before the overflow are skipped; the first message of another type is returned, which may also
  // be Closed.
  auto overflow = std::async(std::launch::async, [&] {
    for (;;) {
      WatcherMessage message = watcher->next();
      if (message.type != Type::Notification) return message;
    }
  });
  // Closing makes next() return Closed, which ends the lambda. The future from std::async waits
  // for its thread when destroyed, so leaving the test with the reader still blocked would hang.
  if (overflow.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    (void)watcher->close();
    FAIL() << "no overflow reported";
  }
  const WatcherMessage error = overflow.get();
  // Closed ends the loop above as well, so the type is checked before the text.
  ASSERT_EQ(error.type, Type::Error);
  EXPECT_EQ(error.error, "change buffer overflow: changes were lost");

  // Records of the flood still on their way may overflow the buffer again
  // before the change below comes: only further overflows may come between.
  folder.write("notes.md", "after the flood");
  // Reaching this name shows that the watch survived the overflow; if it had ended, receiveUntil
  // would report a failure after ten seconds.
  for (const WatcherMessage& message : receiveUntil(*watcher, folder.at("notes.md"))) {
    if (message.type == Type::Error)
      EXPECT_EQ(message.error, error.error);
    else
      EXPECT_EQ(message.type, Type::Notification);
  }
}

TEST_F(ReadDirectoryChangesWatcherTest, CloseIsSynchronousRepeatableAndFreesAWaitingReader) {
  LinuxScratchFolder folder;
  auto watcher = newWatcher();
  ASSERT_TRUE(watcher->addDirectory(folder.path()).ok());
  folder.flood(100);  // more than the queue holds
  // This reader drains the queue while the test thread closes the watcher, and it finishes only
  // when next() returns Closed.
  auto waiting = std::async(std::launch::async, [&] {
    while (watcher->next().type != Type::Closed) {
    }
  });
  EXPECT_TRUE(watcher->close().ok());
  EXPECT_TRUE(watcher->close().ok());
  EXPECT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // Closed is not a message delivered once: a later next() returns it again instead of blocking.
  EXPECT_EQ(watcher->next().type, Type::Closed);
  EXPECT_FALSE(watcher->addDirectory(folder.path()).ok());
}

// The snapshot covers the threads of the whole system, so entries are counted by their owner
// process. Thread32First fails unless dwSize is set beforehand.
std::size_t threadsOfThisProcess() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  std::size_t count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

std::size_t handlesOfThisProcess() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return count;
}

TEST_F(ReadDirectoryChangesWatcherTest, LeavesNoHandleOrThreadBehind) {
  LinuxScratchFolder folder;
  // Both counts are taken once the folder exists, so anything opened by the first exchange with
  // the driver is already in the baseline.
  const std::size_t handles = handlesOfThisProcess();
  const std::size_t threads = threadsOfThisProcess();
  for (int i = 0; i < 50; ++i) {
    auto watcher = newWatcher();
    ASSERT_TRUE(watcher->addDirectory(folder.path()).ok());
    folder.write("notes.md", std::to_string(i));
    // Odd rounds close explicitly and even ones leave it to the unique_ptr at the end of the
    // round, so each way is used 25 times. A single handle lost per round would show as 50 too
    // many.
    if (i % 2) (void)watcher->close();  // the others close on destruction
  }
  EXPECT_EQ(handlesOfThisProcess(), handles);
  EXPECT_EQ(threadsOfThisProcess(), threads);
}

}  // namespace
}  // namespace morvel
