#include "window_thread.h"

#include <thread>
#include <utility>

#include "main_loop.h"

namespace morvel::gtk {
namespace {

std::thread::id windowThread;

}  // namespace

void markWindowThread() { windowThread = std::this_thread::get_id(); }

bool onWindowThread() { return std::this_thread::get_id() == windowThread; }

void runOnWindowThread(std::function<void()> work) {
  if (onWindowThread()) {
    work();
    return;
  }
  // Not g_main_context_invoke: from a worker it may run the work right there
  // when the main loop is not iterating (before it starts, for instance).
  // Idle sources of one priority run in the order they were added.
  queueOnMainLoop(std::move(work), G_PRIORITY_DEFAULT);
}

}  // namespace morvel::gtk
