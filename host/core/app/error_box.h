// The error box "错误": the one way the core and the shells tell the user
// that something they asked for failed.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "app/shell.h"
#include "support/result.h"

namespace morvel {

// The options of the box "错误" saying `message`.
MessageDialogOptions errorBoxOptions(std::string message);

// Shows the box and waits until the user closes it; for a command the user
// is waiting on, which cannot come again while its modal box is open.
Result<std::string> showErrorBox(Shell& shell, std::string message);

// The box for failures that come without the user asking (a read that fails
// on every save, a page that keeps ending): queued on the window thread so
// the caller goes on at once. While one box of this guard is open, further
// ones are dropped rather than stacked.
class QueuedErrorBox {
 public:
  void show(Shell* shell, std::string message);

 private:
  std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace morvel
