// The App's watcher with a fake facility: which notifications become
// "fileChanged", what each read does to the watcher, and the diagnostics.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/app.h"
#include "testing/path_spellings.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"
#include "testing/watch_fakes.h"
#include "watch/watch_loop.h"

namespace morvel {
namespace {

using ::testing::ElementsAre;
using testing::FakeWatcherFactory;
using testing::FakeWatcherState;
using ::testing::HasSubstr;
using testing::RecordingShell;

class FileWatcherTest : public ::testing::Test {
 protected:
  FileWatcherTest() {
    document = write("notes.md", "# notes\n");
    app.startup(&shell);
  }

  std::string write(const std::string& name, const std::string& text) {
    return dir.write(name, text);
  }

  // Feeds `notification` to the current watcher, then a marker change of the
  // document so that the test knows when the loop has dealt with the first.
  std::vector<testing::EmittedEvent> feedThenMark(DirectoryNotification notification) {
    const std::size_t before = shell.events().size();
    std::shared_ptr<FakeWatcherState> current = watchers.latest();
    EXPECT_TRUE(current->queues.pushNotification(std::move(notification)));
    EXPECT_TRUE(current->queues.pushNotification({document, kWritten}));
    std::vector<testing::EmittedEvent> events = shell.waitForEvents(before + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    events = shell.events();
    return {events.begin() + static_cast<std::ptrdiff_t>(before), events.end()};
  }

  testing::TempDir dir;  // outlives the App and its watchers
  std::string folder = dir.path().string();
  std::string document;
  RecordingShell shell;
  FakeWatcherFactory watchers;
  App app{"", watchers.factory()};
};

TEST(DocumentChangeFilter, PassesOnlyCreationsAndWritesOfThatName) {
  struct Case {
    DirectoryNotification notification;
    bool passes;
  } cases[] = {
      {{"/d/notes.md", kWritten}, true},
      {{"/d/notes.md", kCreated}, true},
      {{"/d/notes.md", kCreated | kAttributesChanged}, true},
      {{"/d/notes.md", kRemoved}, false},
      {{"/d/notes.md", kMovedAway}, false},
      {{"/d/notes.md", kAttributesChanged}, false},
      {{"/d/other.md", kWritten}, false},
      {{"/d/NOTES.md", kWritten}, false},
      {{"/d/notes.md.swp", kWritten}, false},
      {{"/d/notes.m", kWritten}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isDocumentChange(c.notification, "/d/notes.md"), c.passes) << c.notification.name;
  }
}

TEST_F(FileWatcherTest, ChangeOfTheDocumentEmitsItsPathAsTheReadReceivedIt) {
  // However the path is spelled, the facility names the entry in cleaned
  // form; the event carries the spelling that the read was given.
  std::filesystem::create_directory(folder + "/sub");
  for (const std::string& path : testing::pathSpellings(folder, "notes.md")) {
    ASSERT_TRUE(app.ReadMarkdown(path).ok()) << path;
    EXPECT_THAT(watchers.latest()->directories, ElementsAre(folder)) << path;
    const std::size_t before = shell.events().size();
    ASSERT_TRUE(watchers.latest()->queues.pushNotification({document, kWritten}));
    const auto events = shell.waitForEvents(before + 1);
    ASSERT_EQ(events.size(), before + 1) << path;
    EXPECT_EQ(events.back().name, "fileChanged");
    EXPECT_EQ(events.back().payload, nlohmann::json::array({path}));
  }
}

TEST_F(FileWatcherTest, OtherEntriesAndOtherKindsEmitNothing) {
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  for (const DirectoryNotification& ignored : {
           DirectoryNotification{folder + "/image.png", kCreated | kWritten},
           DirectoryNotification{document, kRemoved},
           DirectoryNotification{document, kMovedAway},
           DirectoryNotification{document, kAttributesChanged},
       }) {
    EXPECT_EQ(feedThenMark(ignored).size(), 1u) << ignored.name << " " << ignored.kinds;
  }
  // Every passing notification is one event: nothing merged.
  const auto events = feedThenMark({document, kCreated});
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(FileWatcherTest, EachSuccessfulReadReplacesTheWatcherNewBeforeOld) {
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  const auto created = watchers.created();
  ASSERT_EQ(created.size(), 2u);
  EXPECT_TRUE(created[0]->closed);
  EXPECT_FALSE(created[1]->closed);
  EXPECT_THAT(created[1]->directories, ElementsAre(folder));  // watching before the old closed

  // A failed read leaves the watcher alone.
  EXPECT_FALSE(app.ReadMarkdown(folder + "/missing.md").ok());
  EXPECT_EQ(watchers.created().size(), 2u);
  EXPECT_FALSE(created[1]->closed);

  // The replaced watcher's notifications no longer reach the page.
  EXPECT_FALSE(created[0]->queues.pushNotification({document, kWritten}));

  app.StopWatcher();
  EXPECT_TRUE(created[1]->closed);
  app.StopWatcher();  // nothing to stop: nothing happens
}

TEST_F(FileWatcherTest, ASaveLandingBeforeTheNewWatchIsActiveIsStillReported) {
  // The save reaches only the old watcher, which the restart closes: the
  // restart itself notices that the document is no longer what was read.
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  ASSERT_TRUE(shell.events().empty());
  watchers.beforeAdd = [this] { write("notes.md", "# notes, saved again\n"); };
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  watchers.beforeAdd = nullptr;
  const auto events = shell.waitForEvents(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "fileChanged");
  EXPECT_EQ(events[0].payload, nlohmann::json::array({document}));

  // Nothing changed during a restart: nothing is reported.
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(shell.events().size(), 1u);
}

TEST_F(FileWatcherTest, ChangesBeforeTheShellIsKnownAreDroppedAndLaterOnesReported) {
  RecordingShell lateShell;
  App unstarted("", watchers.factory());
  ASSERT_TRUE(unstarted.ReadMarkdown(document).ok());
  const std::shared_ptr<FakeWatcherState> watcher = watchers.latest();
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(watcher->queues.pushNotification({document, kWritten}));
  ASSERT_TRUE(watcher->queues.pushNotification({document, kWritten}));
  // An error is handed over only when the loop takes it, and the loop takes
  // queued notifications and errors in turn: after three errors both
  // changes have been dealt with, with no shell to tell.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(watcher->queues.pushError("taken"));
  // The loop writes an error after taking it: once it has taken a fourth,
  // the third is written (the fourth may be, or come after the capture).
  ASSERT_TRUE(watcher->queues.pushError("taken"));
  const std::string three = "watcher error: taken\nwatcher error: taken\nwatcher error: taken\n";
  const std::string written = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(written == three || written == three + "watcher error: taken\n") << written;

  unstarted.startup(&lateShell);
  ASSERT_TRUE(watcher->queues.pushNotification({document, kWritten}));
  ASSERT_EQ(lateShell.waitForEvents(1).size(), 1u) << "a change after the start-up was lost";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // time to (wrongly) emit more
  unstarted.StopWatcher();
  const auto events = lateShell.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "fileChanged");
  EXPECT_EQ(events[0].payload, nlohmann::json::array({document}));
  EXPECT_TRUE(shell.events().empty());
}

TEST_F(FileWatcherTest, FailuresAreReportedOnStandardOutputAndTheReadStillSucceeds) {
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  const std::shared_ptr<FakeWatcherState> first = watchers.latest();

  watchers.createError = "too many open files";
  ::testing::internal::CaptureStdout();
  Result<std::string> read = app.ReadMarkdown(document);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "failed to create watcher: too many open files\n");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), "# notes\n");
  EXPECT_TRUE(first->closed);  // no watcher at all now

  watchers.createError.clear();
  watchers.addError = "no such file or directory";
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(app.ReadMarkdown(document).ok());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "failed to watch directory: no such file or directory\n");
  const std::shared_ptr<FakeWatcherState> idle = watchers.latest();
  EXPECT_FALSE(idle->closed);  // stored, idle, until the next stop or start
  app.StopWatcher();
  EXPECT_TRUE(idle->closed);
  EXPECT_TRUE(shell.events().empty());
}

TEST_F(FileWatcherTest, AFacilityErrorIsReportedAndWatchingGoesOn) {
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(watchers.latest()->queues.pushError("event queue overflow"));
  ASSERT_TRUE(watchers.latest()->queues.pushNotification({document, kWritten}));
  EXPECT_EQ(shell.waitForEvents(1).size(), 1u);
  EXPECT_THAT(::testing::internal::GetCapturedStdout(),
              HasSubstr("watcher error: event queue overflow\n"));
}

// Reads of two documents, stops and change notifications all at once, with
// a page that reads again on every event, as the real one does.
TEST_F(FileWatcherTest, OverlappingRestartsLeaveExactlyOneLiveWatcher) {
  const std::string other = write("other.md", "# other\n");
  std::atomic<bool> done{false};
  std::thread page([&] {
    std::size_t handled = 0;
    while (!done) {
      const auto events = shell.waitForEvents(handled + 1, std::chrono::milliseconds(5));
      for (; handled < events.size(); ++handled) {
        (void)app.ReadMarkdown(events[handled].payload[0].get<std::string>());
      }
    }
  });
  std::thread changes([&] {
    while (!done) {
      if (auto current = watchers.latest())
        (void)current->queues.pushNotification({other, kWritten});
      std::this_thread::yield();
    }
  });
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&, r] {
      for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(app.ReadMarkdown((r + i) % 2 ? document : other).ok());
        if (i % 10 == 9) app.StopWatcher();
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  ASSERT_TRUE(app.ReadMarkdown(document).ok());
  done = true;
  changes.join();
  page.join();
  ASSERT_TRUE(app.ReadMarkdown(document).ok());

  int open = 0;
  for (const auto& state : watchers.created()) open += state->closed ? 0 : 1;
  EXPECT_EQ(open, 1);
  EXPECT_FALSE(watchers.latest()->closed);
  app.StopWatcher();
  EXPECT_TRUE(watchers.latest()->closed);
}

}  // namespace
}  // namespace morvel
