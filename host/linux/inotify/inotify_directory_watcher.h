// The directory change facility on Linux: one inotify instance, read by a
// thread of its own that feeds the watcher queues.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "support/result.h"
#include "watch/directory_watcher.h"
#include "watch/watcher_queues.h"

namespace morvel {

class InotifyDirectoryWatcher final : public DirectoryWatcher {
 public:
  // The factory the entry hands the App.
  static Result<std::unique_ptr<DirectoryWatcher>> create();

  ~InotifyDirectoryWatcher() override;
  InotifyDirectoryWatcher(const InotifyDirectoryWatcher&) = delete;
  InotifyDirectoryWatcher& operator=(const InotifyDirectoryWatcher&) = delete;

  Status addDirectory(const std::string& directory) override;
  WatcherMessage next() override;
  Status close() override;

 private:
  InotifyDirectoryWatcher(int inotifyFd, int wakeFd);

  void readChanges();
  // False once the queues are closed.
  bool deliver(const char* records, std::size_t length);

  const int inotifyFd_;
  const int wakeFd_;  // an eventfd that wakes the reader when closing
  WatcherQueues queues_;
  std::thread reader_;

  std::mutex directoriesMutex_;
  std::unordered_map<int, std::string> directories_;  // watch descriptor → cleaned folder

  std::mutex closeMutex_;  // held for a whole close, so a second close waits for the first
  bool closed_ = false;
};

}  // namespace morvel
