// A directory change facility the test feeds by hand, for the file watcher.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "watch/directory_watcher.h"
#include "watch/watcher_queues.h"

namespace morvel::testing {

// One fake watcher's state, kept by the factory so that the test can feed it
// and look at it after the App has let go of the watcher.
struct FakeWatcherState {
  WatcherQueues queues;
  std::mutex mutex;
  std::vector<std::string> directories;
  bool closed = false;
  int closeOrder = 0;  // 1 for the first watcher closed, and so on
};

class FakeDirectoryWatcher : public DirectoryWatcher {
 public:
  FakeDirectoryWatcher(std::shared_ptr<FakeWatcherState> state, std::string addError,
                       std::function<int()> nextCloseOrder, std::function<void()> beforeAdd = {})
      : state_(std::move(state)),
        addError_(std::move(addError)),
        nextCloseOrder_(std::move(nextCloseOrder)),
        beforeAdd_(std::move(beforeAdd)) {}
  ~FakeDirectoryWatcher() override { (void)close(); }

  Status addDirectory(const std::string& directory) override {
    if (beforeAdd_) beforeAdd_();
    if (!addError_.empty()) return Error{addError_};
    std::lock_guard lock(state_->mutex);
    state_->directories.push_back(directory);
    return {};
  }
  WatcherMessage next() override { return state_->queues.take(); }
  Status close() override {
    state_->queues.close();
    std::lock_guard lock(state_->mutex);
    if (!state_->closed) {
      state_->closed = true;
      state_->closeOrder = nextCloseOrder_();
    }
    return {};
  }

 private:
  std::shared_ptr<FakeWatcherState> state_;
  std::string addError_;
  std::function<int()> nextCloseOrder_;
  std::function<void()> beforeAdd_;
};

// Hands out fake watchers and remembers each one; `createError` and
// `addError` make the next creations or adds fail with that text.
class FakeWatcherFactory {
 public:
  DirectoryWatcherFactory factory() {
    return [this]() -> Result<std::unique_ptr<DirectoryWatcher>> {
      std::lock_guard lock(mutex_);
      if (!createError.empty()) return Error{createError};
      auto state = std::make_shared<FakeWatcherState>();
      created_.push_back(state);
      return std::unique_ptr<DirectoryWatcher>(new FakeDirectoryWatcher(
          state, addError, [this] { return ++closes_; }, beforeAdd));
    };
  }

  std::vector<std::shared_ptr<FakeWatcherState>> created() {
    std::lock_guard lock(mutex_);
    return created_;
  }
  std::shared_ptr<FakeWatcherState> latest() {
    std::lock_guard lock(mutex_);
    return created_.empty() ? nullptr : created_.back();
  }

  std::string createError;  // set before the App reads
  std::string addError;
  std::function<void()> beforeAdd;  // runs as each new watch is being added

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<FakeWatcherState>> created_;
  std::atomic<int> closes_{0};
};

}  // namespace morvel::testing
