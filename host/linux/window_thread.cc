#include "window_thread.h"

#include <glib.h>

#include <thread>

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
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace morvel::gtk
