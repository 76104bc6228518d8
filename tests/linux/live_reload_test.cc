// The App watching real folders through inotify: which changes of the
// document reach the page, how the path is carried, and that bursts of
// changes, re-reads and restarts end well and leave nothing behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "app/app.h"
#include "inotify_directory_watcher.h"
#include "scratch_folder.h"
#include "testing/path_spellings.h"
#include "testing/recording_shell.h"
#include "testing/watch_fakes.h"

namespace morvel {
namespace {

using ::testing::HasSubstr;
using testing::RecordingShell;
using testing::ScratchFolder;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Plays the page: re-reads the document on every event, as the page's
// handler does, and keeps the text of the last successful read.
class RereadingPage {
 public:
  // Runs one thread that handles the shell's events in order. With 2 handled it waits for a third;
  // if 4 have come by then, it reads twice, once per event. The 5ms limit lets the loop look at
  // done_ even when no event comes.
  RereadingPage(App& app, RecordingShell& shell)
      : thread_([this, &app, &shell] {
          std::size_t handled = 0;
          while (!done_) {
            const auto events = shell.waitForEvents(handled + 1, 5ms);
            for (; handled < events.size(); ++handled) {
              Result<std::string> read =
                  app.ReadMarkdown(events[handled].payload[0].get<std::string>());
              ++rereads_;
              if (!read.ok()) {
                ++failedReads_;
                // The event still counts as handled, and shown_ keeps the text of the last read
                // that worked.
                continue;
              }
              std::lock_guard lock(shownMutex_);
              shown_ = read.value();
            }
          }
        }) {}
  // Destroying a joinable std::thread ends the process, so a test that returns early still has to
  // join here.
  ~RereadingPage() { stop(); }

  // May be called twice: the second call finds nothing to join. After it returns the counters no
  // longer change.
  void stop() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int rereads() const { return rereads_; }
  int failedReads() const { return failedReads_; }
  std::string shown() {
    std::lock_guard lock(shownMutex_);
    return shown_;
  }

 private:
  std::atomic<bool> done_{false};
  std::atomic<int> rereads_{0};
  std::atomic<int> failedReads_{0};
  std::mutex shownMutex_;
  std::string shown_;
  std::thread thread_;  // last: it uses every member above
};

// A shell that can hold the watcher's loop inside an event, as a page slow
// to take it would, until released.
class HoldingShell : public RecordingShell {
 public:
  void emitEvent(std::string_view name, nlohmann::json payload) override {
    RecordingShell::emitEvent(name, std::move(payload));
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return !holding_; });
  }
  void hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void release() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
};

class LiveReloadTest : public ::testing::Test {
 protected:
  LiveReloadTest() {
    document = folder.write("notes.md", "first");
    folder.write("other.md", "other");
    app.startup(&shell);
  }
  ~LiveReloadTest() override { shell.release(); }  // a failed test must not leave the loop held

  // Returns the paths of all events recorded so far, not just new ones, so callers compare against
  // a count taken earlier. An event of another name fails the test.
  std::vector<std::string> eventPaths() {
    std::vector<std::string> paths;
    for (const auto& event : shell.events()) {
      EXPECT_EQ(event.name, "fileChanged");
      paths.push_back(event.payload.at(0).get<std::string>());
    }
    return paths;
  }
  // A rename onto the document gives exactly one event; once it has come,
  // every event of the changes before it has come too.
  std::vector<std::string> eventsUpToMarker() {
    const std::size_t before = shell.events().size();
    folder.replace("notes.md", "marker");
    shell.waitForEvents(before + 1);
    // The wait above may already be satisfied by a late event of the change under test; the pause
    // gives the marker's own event time to arrive.
    std::this_thread::sleep_for(50ms);
    std::vector<std::string> paths = eventPaths();
    EXPECT_GE(paths.size(), before + 1) << "the marker was not reported";
    // The marker is the newest event, so dropping the last path leaves those of the changes before
    // it.
    if (!paths.empty()) paths.pop_back();
    return paths;
  }

  ScratchFolder folder;
  std::string document;
  HoldingShell shell;
  // Declared last and so destroyed first, while the shell it points to and the folder it watches
  // still exist.
  App app{"", InotifyDirectoryWatcher::create};
};

TEST_F(LiveReloadTest, ChangesOfTheDocumentAndOnlyThoseAreReported) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::size_t events;
  } cases[] = {
      {"another file written", [&] { folder.write("other.md", "x"); }, 0},
      {"another file created", [&] { folder.write("image.png", "x"); }, 0},
      {"saved in place", [&] { folder.write("notes.md", "saved"); }, 1},
      {"saved by renaming a temporary file", [&] { folder.replace("notes.md", "replaced"); }, 1},
      {"deleted", [&] { fs::remove(document); }, 0},
      {"deleted and created again",
       [&] {
         fs::remove(document);
         folder.write("notes.md", "again");
       },
       2},  // created, then written
      {"moved away", [&] { fs::rename(document, folder.at("elsewhere.md")); }, 0},
      {"attributes changed", [&] { ::chmod(document.c_str(), 0600); }, 0},
  };
  for (const Case& c : cases) {
    // Puts the document back, since the previous case may have deleted it or moved it away, and
    // the read below must succeed.
    folder.write("notes.md", "first");
    ASSERT_TRUE(app.ReadMarkdown(document).ok());
    const std::size_t before = shell.events().size();
    c.change();
    const std::vector<std::string> paths = eventsUpToMarker();
    // The list covers earlier cases too. With 5 events before and a case worth 2, the shell ends
    // at 8 with the marker, 7 paths are returned, and 7 - 5 = 2.
    EXPECT_EQ(paths.size() - before, c.events) << c.what;
  }
}

TEST_F(LiveReloadTest, EveryPathSpellingReloadsAndTheEventCarriesItAsRead) {
  fs::create_directory(folder.at("sub"));
  for (const std::string& path : testing::pathSpellings(folder.path(), "notes.md")) {
    ASSERT_TRUE(app.ReadMarkdown(path).ok()) << path;
    const std::size_t before = shell.events().size();
    folder.write("notes.md", "saved");
    shell.waitForEvents(before + 1);
    // Asserted before back() is used, which needs a list that is not empty. The event must repeat
    // the spelling given to the read, not a normalized path.
    ASSERT_EQ(eventPaths().size(), before + 1) << path;
    EXPECT_EQ(eventPaths().back(), path);
  }
}

TEST_F(LiveReloadTest, RelativePathsWatchTheWorkingFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  for (const std::string path : {"notes.md", "./notes.md"}) {
    ASSERT_TRUE(app.ReadMarkdown(path).ok());
    const std::size_t before = shell.events().size();
    folder.write("notes.md", "saved");
    shell.waitForEvents(before + 1);
    ASSERT_EQ(eventPaths().size(), before + 1) << path;
    EXPECT_EQ(eventPaths().back(), path);
  }
  // Stops while the relative path still leads to the scratch folder; the working folder is shared
  // by the whole process.
  app.StopWatcher();
  fs::current_path(previous);
}

TEST_F(LiveReloadTest, AFolderRemovedOrRenamedEndsWatchingUntilTheNextRead) {
  for (const bool renamed : {false, true}) {
    fs::create_directory(folder.at("docs"));
    const std::string path = folder.write("docs/notes.md", "first");
    ASSERT_TRUE(app.ReadMarkdown(path).ok());
    if (renamed) {
      // An inotify watch follows the folder itself, not its name, so without an end to watching
      // the write into the moved folder could still be reported.
      fs::rename(folder.at("docs"), folder.at("moved"));
      folder.write("moved/notes.md", "written after the rename");
    } else {
      fs::remove_all(folder.at("docs"));
    }
    fs::create_directory(folder.at("docs"));
    folder.write("docs/notes.md", "a new folder under the old name");
    // Absence of an event cannot be waited for, so a fixed time is given for a wrong one to show
    // up.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(shell.events().empty()) << renamed;

    // The next read watches again.
    ASSERT_TRUE(app.ReadMarkdown(path).ok());
    folder.write("docs/notes.md", "saved");
    EXPECT_EQ(shell.waitForEvents(1).size(), 1u);
    app.StopWatcher();
    fs::remove_all(folder.at("docs"));
    // In the first round there is no such folder; remove_all then removes nothing and does not
    // fail.
    fs::remove_all(folder.at("moved"));
    std::this_thread::sleep_for(50ms);
    // The second round again expects an empty record and then exactly one event, so nothing may
    // carry over.
    shell.clear();
  }
}

// The page re-reads on every event, and every read restarts the watcher;
// the reads themselves must not be reported, or one save would never end.
TEST_F(LiveReloadTest, ARereadAfterAnEventRaisesNoFurtherEvent) {
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  // Created after the first read, so rereads() counts only the reads that events caused.
  RereadingPage page(app, shell);
  folder.write("notes.md", "saved once");
  shell.waitForEvents(1);
  // Leaves time for a loop to show: if a re-read raised an event, the page would read again and
  // both counts would pass 1.
  std::this_thread::sleep_for(300ms);
  page.stop();
  EXPECT_EQ(shell.events().size(), 1u);
  EXPECT_EQ(page.rereads(), 1);
  EXPECT_EQ(page.failedReads(), 0);
}

TEST_F(LiveReloadTest, AnUnreadableDocumentKeepsTheWatcherAndReloadsOnceReadableAgain) {
  // Root reads anything: read as an ordinary user, change as root.
  const bool root = ::geteuid() == 0;
  // The ordinary user must be able to pass through the folder and open the document.
  fs::permissions(folder.path(), fs::perms::all);
  fs::permissions(document, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
  auto readAsUser = [&](const std::string& path) {
    if (root) {
      EXPECT_EQ(::seteuid(65534), 0);
    }
    // The result is held so that the root identity is back before the caller changes files again.
    Result<std::string> read = app.ReadMarkdown(path);
    if (root) {
      EXPECT_EQ(::seteuid(0), 0);
    }
    return read;
  };
  ASSERT_TRUE(readAsUser(document).ok());

  fs::permissions(document, fs::perms::none);
  folder.write("notes.md", "unreadable");
  shell.waitForEvents(1);
  Result<std::string> failed = readAsUser(document);
  ASSERT_FALSE(failed.ok());
  EXPECT_THAT(failed.error().message, HasSubstr("failed to read file: "));

  // A change of permissions alone raises no event, so the write after it has to bring the second
  // one.
  fs::permissions(document, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
  folder.write("notes.md", "readable again");
  ASSERT_EQ(shell.waitForEvents(2).size(), 2u);  // still watched after the failed read
  Result<std::string> reread = readAsUser(document);
  ASSERT_TRUE(reread.ok());
  EXPECT_EQ(reread.value(), "readable again");
}

// The loop is held in the first event, so the facility's queue fills and its
// reader stops draining the kernel's, and the flood overflows that for sure.
TEST_F(LiveReloadTest, AnOverflowOfTheKernelsQueueIsReportedAndWatchingGoesOn) {
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  int kernelLimit = 16384;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> kernelLimit;
  ::testing::internal::CaptureStdout();
  shell.hold();
  folder.write("notes.md", "held");
  ASSERT_EQ(shell.waitForEvents(1).size(), 1u);
  // Changes of two names in turn: the kernel merges only repeats of the last.
  for (int i = 0; i < kernelLimit + 10000; ++i) {
    ::chmod(folder.at(i % 2 ? "other.md" : "notes.md").c_str(), i % 4 < 2 ? 0600 : 0644);
  }
  shell.release();
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (shell.events().size() < 2 && std::chrono::steady_clock::now() < deadline) {
    folder.write("notes.md", "after the flood");
    std::this_thread::sleep_for(100ms);
  }
  app.StopWatcher();
  EXPECT_GE(shell.events().size(), 2u) << "no save reported after the flood";
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "watcher error: event queue overflow: changes were lost\n");
}

// A hundred saves in quick succession while the page re-reads on every
// event and a second reader keeps opening the document too.
TEST_F(LiveReloadTest, ABurstOfSavesEndsOnTheFinalTextAndLeavesNothingBehind) {
  // Both baselines are taken before the first read, so whatever watching opens or starts counts as
  // left behind if it remains.
  const std::size_t descriptors = testing::openDescriptors();
  const std::size_t threadsBefore = testing::threads();
  ASSERT_TRUE(app.ReadMarkdown(document).ok());

  RereadingPage page(app, shell);
  std::atomic<bool> done{false};
  std::thread opener([&] {
    while (!done) (void)app.ReadMarkdown(document);
  });
  for (int i = 0; i < 300; ++i) {
    // Rounds 0, 3, up to 297 save by renaming, 100 in all; the other 200 write in place.
    if (i % 3 == 0) {
      folder.replace("notes.md", "save " + std::to_string(i));
    } else {
      folder.write("notes.md", "save " + std::to_string(i));
    }
    std::this_thread::sleep_for(1ms);
  }
  folder.write("notes.md", "final");
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  // Looks at the text shown, not at a number of events, since how many arrive depends on how saves
  // and watcher restarts interleave.
  while (page.shown() != "final") {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the page never showed the final text";
    std::this_thread::sleep_for(10ms);
  }
  // Both readers must end before StopWatcher, because one more read would start watching again and
  // upset the counts below.
  done = true;
  page.stop();
  opener.join();
  app.StopWatcher();
  EXPECT_EQ(testing::openDescriptors(), descriptors);
  EXPECT_EQ(testing::threads(), threadsBefore);
}

}  // namespace
}  // namespace morvel
