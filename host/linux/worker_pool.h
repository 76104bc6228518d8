// A fixed set of worker threads for the work the page asks of the host:
// page requests and page calls. A document with thousands of images, or a
// page that makes thousands of calls at once, queues its work here instead
// of starting a thread for each.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace morvel::gtk {

class WorkerPool {
 public:
  // `threads` workers at most; they start as work arrives and then stay.
  explicit WorkerPool(int threads) : maxThreads_(threads) {}
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues `work`; it runs on one of the workers, in the order queued.
  void run(std::function<void()> work);

 private:
  void serve();

  const int maxThreads_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  int threads_ = 0;
  int idle_ = 0;
};

// The workers for page requests (images and other files of the origin).
WorkerPool& pageRequestWorkers();

// The workers for page calls. A call may wait for the user (the open-file
// dialog keeps its worker until it is closed), so calls have workers of
// their own and image requests cannot hold them up.
WorkerPool& pageCallWorkers();

}  // namespace morvel::gtk
