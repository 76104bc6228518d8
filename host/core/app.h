// The host's one application object: the document state and the operations
// the page calls through the bridge (upper camel case) or the host uses itself.
#pragma once

#include <mutex>
#include <string>

#include "result.h"
#include "shell.h"

namespace morvel {

class App {
 public:
  explicit App(std::string initialFilePath);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Start-up hook: stores the shell handle. The shell calls it once, before
  // the page, a menu command or the watcher can use the App.
  void startup(Shell* shell);
  Shell* shell() const { return ctx; }

  // Published operations.
  std::string GetInitialFilePath();
  void SetInitialFilePath(const std::string& path);
  std::string GetCurrentFilePath();
  std::string Greet(const std::string& name);
  Result<std::string> ReadMarkdown(const std::string& path);
  Result<std::string> OpenFile();
  Status OpenInNotepad();
  void StopWatcher();

  // The folder of the last document read successfully ("" before any).
  std::string GetCurrentBasePath();

 private:
  Shell* ctx = nullptr;

  // Guards the fields below, so that a reader never sees the folder of one
  // document beside the path of another.
  std::mutex stateMutex;
  std::string currentBasePath;
  std::string initialFilePath;
  std::string currentFilePath;
};

}  // namespace morvel
