// The two queues between a directory change facility and its receiver: up to
// 50 notifications, and errors handed over one at a time (the facility waits
// until the receiver has taken each). Closing wakes everybody and ends both.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "watch/directory_watcher.h"

namespace morvel {

class WatcherQueues {
 public:
  static constexpr std::size_t kNotificationCapacity = 50;

  // Facility side. Each waits while there is no room (or, for an error,
  // until the receiver has taken it); false when the queues are closed.
  bool pushNotification(DirectoryNotification notification);
  bool pushError(std::string message);

  // Receiver side: waits until something arrives; Closed once closed. When
  // both queues are ready they take turns, so neither starves the other.
  WatcherMessage take();

  // Ends both queues; whatever is still queued is dropped. Repeatable.
  void close();
  bool closed() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<DirectoryNotification> notifications_;
  std::optional<std::string> pendingError_;
  std::uint64_t errorsTaken_ = 0;
  bool preferError_ = false;
  bool closed_ = false;
};

}  // namespace morvel
