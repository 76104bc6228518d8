#include "worker_pool.h"

#include <thread>
#include <utility>

namespace morvel::gtk {

void WorkerPool::run(std::function<void()> work) {
  std::unique_lock lock(mutex_);
  queue_.push_back(std::move(work));
  if (idle_ == 0 && threads_ < maxThreads_) {
    ++threads_;
    // The workers live as long as the process, like the pools.
    std::thread([this] { serve(); }).detach();
  }
  lock.unlock();
  ready_.notify_one();
}

void WorkerPool::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    ready_.wait(lock, [this] { return !queue_.empty(); });
    --idle_;
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    work();
    work = nullptr;  // its captures go before the next wait
    lock.lock();
  }
}

// Never destroyed: queued work may still run while the process ends.
WorkerPool& pageRequestWorkers() {
  static auto* pool = new WorkerPool(4);
  return *pool;
}

WorkerPool& pageCallWorkers() {
  static auto* pool = new WorkerPool(8);
  return *pool;
}

}  // namespace morvel::gtk
