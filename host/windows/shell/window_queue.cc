#include "window_queue.h"

#include <utility>

namespace morvel::win {

void WindowQueue::attach(HWND window) {
  std::lock_guard lock(mutex_);
  windowThread_ = std::this_thread::get_id();
  window_ = window;
  // Work handed over before the window existed.
  if (!queued_.empty()) ::PostMessageW(window_, kRunMessage, 0, 0);
}

void WindowQueue::run(std::function<void()> work) {
  if (onWindowThread()) {
    work();
    return;
  }
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(work));
  // A message for each function, and each runs all that waits: one that
  // finds the queue already emptied does nothing.
  if (window_ != nullptr) ::PostMessageW(window_, kRunMessage, 0, 0);
}

void WindowQueue::runQueued() {
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard lock(mutex_);
      if (queued_.empty()) return;
      work = std::move(queued_.front());
      queued_.pop_front();
    }
    // Unlocked: the work may queue more, or open a box whose loop runs this
    // again.
    work();
  }
}

}  // namespace morvel::win
