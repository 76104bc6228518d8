// Hands work to the window thread, which owns the window and the web view:
// functions from other threads wait in a locked queue, and a message posted
// to the window makes its thread run them in order.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace morvel::win {

class WindowQueue {
 public:
  // The message that runs the queued work.
  static constexpr UINT kRunMessage = WM_APP + 1;

  // Called on the window thread once the window exists.
  void attach(HWND window);

  bool onWindowThread() const { return std::this_thread::get_id() == windowThread_; }

  // At once on the window thread; from any other thread queued in order.
  // Work queued after the window is gone never runs.
  void run(std::function<void()> work);

  // Runs what is queued, on kRunMessage.
  void runQueued();

  // Runs `function` on the window thread and waits for its result: dialogs
  // belong to the window thread, while the page's calls run on workers.
  template <typename Function>
  auto call(Function function) -> decltype(function()) {
    using Value = decltype(function());
    if (onWindowThread()) return function();
    auto result = std::make_shared<std::promise<Value>>();
    std::future<Value> done = result->get_future();
    run([result, function = std::move(function)]() mutable { result->set_value(function()); });
    return done.get();
  }

 private:
  std::thread::id windowThread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::deque<std::function<void()>> queued_;
  HWND window_ = nullptr;
};

}  // namespace morvel::win
