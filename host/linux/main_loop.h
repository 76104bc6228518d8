// Work handed to the GLib main loop, to run after the current event: from a
// signal handler that must return first, or from another thread.
#pragma once

#include <glib.h>

#include <functional>

namespace morvel::gtk {

// Runs `work` once from the main loop. Sources of one priority run in the
// order they were queued; the default idle priority lets pending events and
// drawing go first. Safe from any thread.
void queueOnMainLoop(std::function<void()> work, gint priority = G_PRIORITY_DEFAULT_IDLE);

}  // namespace morvel::gtk
