// The dialogs running now, so that quitting can end them: a dialog runs in a
// nested loop, and the main loop cannot return while that loop runs.
#pragma once

#include <functional>

namespace morvel::gtk {

// Registers a running dialog for as long as it lives; `close` ends it as if
// the user had cancelled it.
class OpenDialog {
 public:
  explicit OpenDialog(std::function<void()> close);
  ~OpenDialog();

  void close() const { close_(); }
  OpenDialog(const OpenDialog&) = delete;
  OpenDialog& operator=(const OpenDialog&) = delete;

 private:
  std::function<void()> close_;
};

// Cancels every running dialog. Window thread only.
void closeOpenDialogs();

}  // namespace morvel::gtk
