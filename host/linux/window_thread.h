// Hands work to the GTK main thread, which owns the window and the web view.
#pragma once

#include <functional>

namespace morvel::gtk {

// Records the calling thread as the window thread. Call once, from main().
void markWindowThread();
bool onWindowThread();

// Runs `work` at once on the window thread; from any other thread, queues it
// to the main loop, in order.
void runOnWindowThread(std::function<void()> work);

}  // namespace morvel::gtk
