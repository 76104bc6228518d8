// A bounded set of worker threads: work queued here runs on at most a fixed
// number of threads, which start as work arrives and then stay. A page with
// thousands of images, or thousands of calls at once, queues its work
// instead of starting a thread for each.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "support/result.h"

namespace morvel {

class WorkerPool {
 public:
  // `threads` workers at most (at least one).
  explicit WorkerPool(int threads) : maxThreads_(threads < 1 ? 1 : threads) {}
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  // Lets the running work finish, drops what has not started, and joins the
  // workers. Pools that serve the window live as long as the process.
  ~WorkerPool();

  // Queues `work`; it runs on one of the workers, in the order queued. Fails
  // only when no worker runs and none can be started: `work` is then
  // dropped, and the caller answers for it.
  Status run(std::function<void()> work);

 private:
  void serve();

  const int maxThreads_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable ended_;
  std::deque<std::function<void()>> queue_;
  int threads_ = 0;
  int idle_ = 0;
  bool stopping_ = false;
};

}  // namespace morvel
