// Making a ReadDirectoryChangesW watcher and receiving from it in tests,
// which give up after ten seconds rather than hang.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "linux_side.h"
#include "read_directory_changes_watcher.h"

namespace morvel::testing {

inline std::unique_ptr<DirectoryWatcher> newWatcher() {
  Result<std::unique_ptr<DirectoryWatcher>> created = ReadDirectoryChangesWatcher::create();
  if (!created.ok()) ADD_FAILURE() << created.error().message;
  return std::move(created).value();
}

// Every message up to the first notification named `marker` (not included).
// Gives up after ten seconds by closing the watcher.
inline std::vector<WatcherMessage> receiveUntil(DirectoryWatcher& watcher,
                                                const std::string& marker) {
  auto received = std::async(std::launch::async, [&] {
    std::vector<WatcherMessage> messages;
    for (;;) {
      WatcherMessage message = watcher.next();
      if (message.type == WatcherMessage::Type::Closed) break;
      if (message.type == WatcherMessage::Type::Notification &&
          message.notification.name == marker) {
        break;
      }
      messages.push_back(std::move(message));
    }
    return messages;
  });
  if (received.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    ADD_FAILURE() << "no notification for " << marker;
    (void)watcher.close();
  }
  return received.get();
}

// Tests whose changes come from the Linux side: skipped when the program
// runs without the driver that makes them.
class LinuxChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!LinuxScratchFolder::available()) GTEST_SKIP() << "needs linux_changes.py";
  }
};

}  // namespace morvel::testing
