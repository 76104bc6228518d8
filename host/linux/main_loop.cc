/*
 * Moves the work to the heap, where it outlives the caller, and leaves its deletion to GLib's
 * destroy callback, which runs once the source is gone.
 */
#include "main_loop.h"

#include <utility>

namespace morvel::gtk {

void queueOnMainLoop(std::function<void()> work, gint priority) {
  g_idle_add_full(
      priority,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace morvel::gtk
