// Runs a function on the window thread and waits for its result: dialogs
// belong to the window thread, while the page's calls run on workers.
#pragma once

#include <future>
#include <memory>
#include <utility>

#include "window_thread.h"

namespace morvel::gtk {

template <typename Function>
auto callOnWindowThread(Function function) -> decltype(function()) {
  using Value = decltype(function());
  if (onWindowThread()) return function();
  auto result = std::make_shared<std::promise<Value>>();
  std::future<Value> done = result->get_future();
  runOnWindowThread(
      [result, function = std::move(function)]() mutable { result->set_value(function()); });
  return done.get();
}

}  // namespace morvel::gtk
