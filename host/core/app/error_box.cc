/*
 * Shows failures in a modal box, either directly while the caller waits or queued on the window
 * thread, one at a time per guard.
 */
#include "app/error_box.h"

#include <cstdio>
#include <utility>

namespace morvel {

MessageDialogOptions errorBoxOptions(std::string message) {
  MessageDialogOptions box;
  box.type = "error";
  box.title = "错误";
  box.message = std::move(message);
  return box;
}

Result<std::string> showErrorBox(Shell& shell, std::string message) {
  return shell.showMessageDialog(errorBoxOptions(std::move(message)));
}

void QueuedErrorBox::show(Shell* shell, std::string message) {
  // Testing and setting the flag is one atomic step, so only one of two simultaneous calls queues
  // a box. The null test comes first: otherwise the flag would stay set with no box to clear it.
  if (shell == nullptr || open_->exchange(true)) return;
  // The task shares ownership of the flag, so it can still clear it after the guard is gone.
  shell->runOnWindowThread([shell, open = open_, message = std::move(message)]() mutable {
    const Result<std::string> closed = showErrorBox(*shell, std::move(message));
    if (!closed.ok())
      std::printf("failed to show message dialog: %s\n", closed.error().message.c_str());
    open->store(false);
  });
}

}  // namespace morvel
