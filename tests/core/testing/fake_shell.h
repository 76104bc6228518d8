// A Shell that records what the core asks of it, for tests without GTK.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/shell.h"

namespace morvel::testing {

// Calls are recorded under one mutex, so the core may call from several threads while a test
// reads. The getters return copies, which later calls do not change.
class FakeShell : public Shell {
 public:
  struct Event {
    std::string name;
    nlohmann::json payload;
  };

  // The name is copied into a string because the view may not outlive the call.
  void emitEvent(std::string_view name, nlohmann::json payload) override {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), std::move(payload)});
  }
  // Answers "Ok" whatever the options offer, so a test cannot play another button here.
  Result<std::string> showMessageDialog(const MessageDialogOptions& options) override {
    std::lock_guard lock(mutex_);
    dialogs_.push_back(options);
    return std::string("Ok");
  }
  // Returns openFileAnswer, an empty string unless the test sets another value or an error.
  Result<std::string> showOpenFileDialog(const OpenFileDialogOptions& options) override {
    std::lock_guard lock(mutex_);
    fileDialogs_.push_back(options);
    return openFileAnswer;
  }
  void openUrl(std::string_view address) override {
    std::lock_guard lock(mutex_);
    openedUrls_.emplace_back(address);
  }
  Status openInTextEditor(const std::string& path) override {
    std::lock_guard lock(mutex_);
    editedPaths_.push_back(path);
    return editorAnswer;
  }
  // Runs the work on the calling thread before returning. The mutex is not held, so the work may
  // call this shell again without a deadlock.
  void runOnWindowThread(std::function<void()> work) override { work(); }

  std::vector<Event> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::vector<MessageDialogOptions> dialogs() const {
    std::lock_guard lock(mutex_);
    return dialogs_;
  }
  std::vector<OpenFileDialogOptions> fileDialogs() const {
    std::lock_guard lock(mutex_);
    return fileDialogs_;
  }
  std::vector<std::string> openedUrls() const {
    std::lock_guard lock(mutex_);
    return openedUrls_;
  }
  std::vector<std::string> editedPaths() const {
    std::lock_guard lock(mutex_);
    return editedPaths_;
  }

  // What the dialogs and the editor answer; set before use.
  Result<std::string> openFileAnswer = std::string();
  Status editorAnswer;

 private:
  // Mutable so that the const getters can lock it.
  mutable std::mutex mutex_;
  std::vector<Event> events_;
  std::vector<MessageDialogOptions> dialogs_;
  std::vector<OpenFileDialogOptions> fileDialogs_;
  std::vector<std::string> openedUrls_;
  std::vector<std::string> editedPaths_;
};

}  // namespace morvel::testing
