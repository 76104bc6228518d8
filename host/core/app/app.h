// The host's one application object: the document state and the operations
// the page calls through the bridge (upper camel case) or the host uses itself.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/shell.h"
#include "http/http.h"
#include "support/file_reader.h"
#include "support/result.h"
#include "watch/directory_watcher.h"

namespace morvel {

class App {
 public:
  // Without a watcher factory the App reads documents but watches none.
  explicit App(std::string initialFilePath);
  App(std::string initialFilePath, DirectoryWatcherFactory createWatcher);
  ~App();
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
  // Follows a link of the open document (lives in app_links.cc): answers the
  // path of a Markdown document for the page to read, or "" when the link
  // was handled here (another file handed to its application, a missing
  // file reported in the error box, a refused address reported on standard
  // output).
  std::string OpenLink(const std::string& address);
  void StopWatcher();
  // Answers one request for the local image URL; touches no state, so any
  // number may run at once.
  http::Response HandleLocalAssets(const http::Request& request);

  // The folder and path of the last document read successfully, read
  // together ("" before any).
  struct DocumentState {
    std::string basePath;
    std::string filePath;
  };
  DocumentState documentState();

 private:
  Shell* ctx = nullptr;

  // Guards the fields below, so that a reader never sees the folder of one
  // document beside the path of another.
  std::mutex stateMutex;
  std::string currentBasePath;
  std::string initialFilePath;
  std::string currentFilePath;

  // Replaces the watcher with one on the folder of `path`; reports its own
  // failures on standard output and never fails the caller.
  // `readVersion` is the document's version as the calling read found it;
  // a change that lands before the new watch is active is reported then.
  void startFileWatcher(const std::string& path, const FileVersion* readVersion = nullptr);

  // A watcher and the loop that receives from it. An idle watcher (its
  // folder could not be added) has no loop.
  struct RunningWatcher {
    std::shared_ptr<DirectoryWatcher> facility;
    std::thread loop;
  };
  static void endWatcher(RunningWatcher& running);

  DirectoryWatcherFactory createWatcher;
  std::mutex watcherMutex;  // guards `watcher`; never taken by a loop
  std::optional<RunningWatcher> watcher;
};

}  // namespace morvel
