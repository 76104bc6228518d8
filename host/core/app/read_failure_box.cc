/*
 * Queues a failed read's message as an error box, using a shared atomic flag to keep a second box
 * from being queued meanwhile.
 */
#include "app/read_failure_box.h"

#include <cstdio>
#include <utility>

namespace morvel {

void ReadFailureBox::show(App& app, std::string message) {
  Shell* shell = app.shell();
  // The exchange tests and sets in one step, so of two threads failing together only one queues a
  // box. Without a shell the flag stays untouched.
  if (shell == nullptr || open_->exchange(true)) return;
  // Captures the flag's shared pointer, not `this`, so the queued work may outlive this object.
  shell->runOnWindowThread([shell, open = open_, message = std::move(message)] {
    MessageDialogOptions box;
    box.type = "error";
    box.title = "错误";
    box.message = message;
    const Result<std::string> closed = shell->showMessageDialog(box);
    if (!closed.ok())
      std::printf("failed to show message dialog: %s\n", closed.error().message.c_str());
    // Cleared even when the box could not be shown, or later failures would stay silent.
    open->store(false);
  });
}

}  // namespace morvel
