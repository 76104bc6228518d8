// A Shell that records what the core asks of it, for tests without GTK.
// Emitting only records, as the real shell only queues; work for the window
// thread runs at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/shell.h"

namespace morvel::testing {

// One emitEvent call. The name is an owned string because the caller's view need not outlive the
// call.
struct EmittedEvent {
  std::string name;
  nlohmann::json payload;
};

// One mutex guards all the recorded lists, and the getters return copies, so a test can look at
// them while other threads go on recording.
class RecordingShell : public Shell {
 public:
  // Recording and waking happen under the same lock that waitForEvents checks its count with, so
  // an event cannot slip in unnoticed between its check and its sleep.
  void emitEvent(std::string_view name, nlohmann::json payload) override {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), std::move(payload)});
    arrived_.notify_all();
  }
  // Answers at once with a fixed button, so the calling code never blocks on a user.
  Result<std::string> showMessageDialog(const MessageDialogOptions& options) override {
    std::lock_guard lock(mutex_);
    dialogs_.push_back(options);
    return std::string("Ok");
  }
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
  Status openWithDefaultApplication(const std::string& path) override {
    std::lock_guard lock(mutex_);
    handedOnPaths_.push_back(path);
    return Status{};
  }
  // Runs on the caller's thread and returns when the work is done. The mutex is not held here,
  // since work that calls back into this shell would otherwise lock it twice.
  void runOnWindowThread(std::function<void()> work) override { work(); }
  void addToRecentDocuments(const std::string& path) override {
    std::lock_guard lock(mutex_);
    recentDocuments_.push_back(path);
  }

  std::vector<EmittedEvent> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // Waits until at least `count` events were emitted; returns all so far.
  std::vector<EmittedEvent> waitForEvents(
      std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    // Events already there satisfy the count without waiting. The count is the total since the
    // last clear(), not the number of new ones, and after a time-out the list may be shorter, so
    // the caller has to check its size.
    arrived_.wait_for(lock, limit, [&] { return events_.size() >= count; });
    return events_;
  }
  // Forgets the events only; dialogs, addresses and paths stay recorded.
  void clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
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
  std::vector<std::string> handedOnPaths() const {
    std::lock_guard lock(mutex_);
    return handedOnPaths_;
  }
  std::vector<std::string> recentDocuments() const {
    std::lock_guard lock(mutex_);
    return recentDocuments_;
  }
  std::vector<std::string> editedPaths() const {
    std::lock_guard lock(mutex_);
    return editedPaths_;
  }

  // What the file dialog and the editor answer; set before use.
  Result<std::string> openFileAnswer = std::string();
  Status editorAnswer;

 private:
  // Mutable so that the const getters can lock it.
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<EmittedEvent> events_;
  std::vector<MessageDialogOptions> dialogs_;
  std::vector<OpenFileDialogOptions> fileDialogs_;
  std::vector<std::string> openedUrls_;
  std::vector<std::string> editedPaths_;
  std::vector<std::string> handedOnPaths_;
  std::vector<std::string> recentDocuments_;
};

}  // namespace morvel::testing
