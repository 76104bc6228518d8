#include "page_workers.h"

namespace morvel::win {

// Never destroyed: queued work may still run while the process ends.
WorkerPool& pageRequestWorkers() {
  static auto* pool = new WorkerPool(4);
  return *pool;
}

WorkerPool& pageCallWorkers() {
  static auto* pool = new WorkerPool(8);
  return *pool;
}

}  // namespace morvel::win
