// The workers that serve what the page asks of the host, so that a page
// never starts a thread per request or call.
#pragma once

#include "support/worker_pool.h"

namespace morvel::win {

// Page requests: images and the other files of the origin.
WorkerPool& pageRequestWorkers();

// Page calls. A call may wait for the user (the open-file dialog keeps its
// worker until it is closed), so calls have workers of their own and image
// requests cannot hold them up.
WorkerPool& pageCallWorkers();

}  // namespace morvel::win
