#include "worker_pool.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace morvel::gtk {
namespace {

void runWork(gpointer data, gpointer) {
  std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
  (*work)();
}

}  // namespace

WorkerPool::WorkerPool(int threads) {
  GError* error = nullptr;
  pool_ = g_thread_pool_new(runWork, nullptr, threads, FALSE, &error);
  if (pool_ == nullptr) {
    // Without workers no page request or call could ever be answered.
    std::fprintf(stderr, "ERR | cannot start worker threads: %s\n",
                 error ? error->message : "unknown error");
    std::abort();
  }
}

void WorkerPool::run(std::function<void()> work) {
  auto* item = new std::function<void()>(std::move(work));
  GError* error = nullptr;
  // A non-exclusive pool with room left starts a thread here; when it cannot,
  // the work waits for a running worker, which takes it later.
  if (!g_thread_pool_push(pool_, item, &error) && error != nullptr) {
    std::fprintf(stderr, "ERR | cannot start a worker thread: %s\n", error->message);
    g_error_free(error);
  }
}

// Living as long as the process: queued work may still run while it ends.
WorkerPool& pageRequestWorkers() {
  static auto* pool = new WorkerPool(4);
  return *pool;
}

WorkerPool& pageCallWorkers() {
  static auto* pool = new WorkerPool(8);
  return *pool;
}

}  // namespace morvel::gtk
