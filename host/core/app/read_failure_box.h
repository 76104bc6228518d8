// A document the page asked for and could not get is shown to the user in
// the error box, not only on the page's console: a window left blank reads
// as an empty document.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "app/app.h"

namespace morvel {

class ReadFailureBox {
 public:
  // Queues the box "错误" with `message` on the window thread and returns at
  // once, so the failed call is answered without waiting for the user. While
  // one box is open, further failures are not shown again (a file that keeps
  // failing on every save would otherwise stack boxes).
  void show(App& app, std::string message);

 private:
  std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace morvel
