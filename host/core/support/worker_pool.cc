#include "support/worker_pool.h"

#include <system_error>
#include <thread>
#include <utility>

namespace morvel {

WorkerPool::~WorkerPool() {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  queue_.clear();
  ready_.notify_all();
  ended_.wait(lock, [this] { return threads_ == 0; });
}

Status WorkerPool::run(std::function<void()> work) {
  std::unique_lock lock(mutex_);
  queue_.push_back(std::move(work));
  if (idle_ < static_cast<int>(queue_.size()) && threads_ < maxThreads_) {
    try {
      // Detached: a worker ends on its own when the pool stops, and the
      // pool waits for that.
      std::thread([this] { serve(); }).detach();
      ++threads_;
    } catch (const std::system_error& failure) {
      // The workers already running take the work in their turn.
      if (threads_ == 0) {
        queue_.pop_back();
        return Error{"cannot start a worker: " + failure.code().message()};
      }
    }
  }
  lock.unlock();
  ready_.notify_one();
  return {};
}

void WorkerPool::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    --idle_;
    if (stopping_) break;
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    work();
    work = nullptr;  // its captures go before the next wait
    lock.lock();
  }
  --threads_;
  // Notified under the lock: the pool may be gone as soon as it is released.
  ended_.notify_all();
}

}  // namespace morvel
