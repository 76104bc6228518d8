/*
 * Passes messages from the facility to the receiver under one mutex and one condition variable.
 * Pushes wait for room and take() waits for content; since both sides wait on the same variable
 * with different conditions, state changes wake all waiters. Closing takes precedence over queued
 * entries in every wait.
 */
#include "watch/watcher_queues.h"

#include <utility>

namespace morvel {

bool WatcherQueues::pushNotification(DirectoryNotification notification) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return closed_ || notifications_.size() < kNotificationCapacity; });
  if (closed_) return false;
  notifications_.push_back(std::move(notification));
  changed_.notify_all();
  return true;
}

bool WatcherQueues::pushError(std::string message) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return closed_ || !pendingError_; });
  if (closed_) return false;
  pendingError_ = std::move(message);
  // The count proves the handover, because an empty slot could also come from close(). With
  // errorsTaken_ at 4, this call waits for 5, and it still answers true if close() follows the
  // take.
  const std::uint64_t handedOver = errorsTaken_ + 1;
  changed_.notify_all();
  changed_.wait(lock, [&] { return closed_ || errorsTaken_ >= handedOver; });
  return errorsTaken_ >= handedOver;
}

WatcherMessage WatcherQueues::take() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return closed_ || pendingError_ || !notifications_.empty(); });
  WatcherMessage message;
  if (closed_) return message;

  const bool takeError = pendingError_ && (notifications_.empty() || preferError_);
  if (takeError) {
    message.type = WatcherMessage::Type::Error;
    message.error = std::move(*pendingError_);
    pendingError_.reset();
    ++errorsTaken_;
  } else {
    message.type = WatcherMessage::Type::Notification;
    message.notification = std::move(notifications_.front());
    notifications_.pop_front();
  }
  // After a notification a pending error goes first; after an error, the notifications do.
  preferError_ = !takeError;
  changed_.notify_all();
  return message;
}

void WatcherQueues::close() {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  closed_ = true;
  notifications_.clear();
  pendingError_.reset();
  changed_.notify_all();
}

bool WatcherQueues::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace morvel
