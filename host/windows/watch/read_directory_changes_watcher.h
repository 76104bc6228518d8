// The directory change facility on Windows: ReadDirectoryChangesW with
// overlapped input/output, issued and completed by a thread of its own that
// feeds the watcher queues.
#pragma once

#include <windows.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/result.h"
#include "watch/directory_watcher.h"
#include "watch/watcher_queues.h"

namespace morvel {

class ReadDirectoryChangesWatcher final : public DirectoryWatcher {
 public:
  // Each read's buffer; an overflow of it loses the changes it missed.
  static constexpr DWORD kBufferBytes = 65536;
  static constexpr DWORD kNotifyFilter =
      FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE;

  // The factory the entry hands the App.
  static Result<std::unique_ptr<DirectoryWatcher>> create();

  ~ReadDirectoryChangesWatcher() override;
  ReadDirectoryChangesWatcher(const ReadDirectoryChangesWatcher&) = delete;
  ReadDirectoryChangesWatcher& operator=(const ReadDirectoryChangesWatcher&) = delete;

  Status addDirectory(const std::string& directory) override;
  WatcherMessage next() override;
  Status close() override;

 private:
  struct Watched;
  struct AddRequest {
    std::string folder;  // cleaned
    std::promise<Status> done;
  };

  explicit ReadDirectoryChangesWatcher(HANDLE wake);

  void readChanges();
  // What the reader does on a wake: false when closing.
  bool takeRequests();
  Status startWatching(const std::string& folder);
  // False once the queues are closed.
  bool complete(Watched& watched);
  bool deliver(const Watched& watched, DWORD length);
  void stopAll();

  const HANDLE wake_;  // an auto-reset event: a request is waiting, or closing
  WatcherQueues queues_;
  std::thread reader_;
  std::vector<std::unique_ptr<Watched>> watched_;  // the reader's own

  std::mutex requestsMutex_;
  std::vector<AddRequest> requests_;
  bool closing_ = false;

  std::mutex closeMutex_;  // held for a whole close, so a second close waits for the first
  bool closed_ = false;
};

}  // namespace morvel
