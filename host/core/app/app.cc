#include "app/app.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "images/image_rewrite.h"
#include "images/local_assets.h"
#include "support/document_encoding.h"
#include "support/file_reader.h"
#include "support/native_file.h"
#include "support/path_rules.h"
#include "watch/watch_loop.h"

namespace morvel {

App::App(std::string initialPath) : initialFilePath(std::move(initialPath)) {}

App::App(std::string initialPath, DirectoryWatcherFactory watcherFactory)
    : initialFilePath(std::move(initialPath)), createWatcher(std::move(watcherFactory)) {}

// The loops refer to this App: they must end before it does.
App::~App() { StopWatcher(); }

void App::startup(Shell* shell) { ctx = shell; }

std::string App::GetInitialFilePath() {
  std::lock_guard lock(stateMutex);
  return initialFilePath;
}

void App::SetInitialFilePath(const std::string& path) {
  std::lock_guard lock(stateMutex);
  initialFilePath = path;
}

std::string App::GetCurrentFilePath() {
  std::lock_guard lock(stateMutex);
  return currentFilePath;
}

App::DocumentState App::documentState() {
  std::lock_guard lock(stateMutex);
  return {currentBasePath, currentFilePath};
}

std::string App::Greet(const std::string& name) { return "Hello " + name + ", It's show time!"; }

Result<std::string> App::ReadMarkdown(const std::string& path) {
  FileVersion version;
  Result<std::string> content = readWholeFile(path, &version);
  if (!content.ok()) return Error{"failed to read file: " + content.error().message};

  std::string basePath = paths::folderPart(path);
  {
    std::lock_guard lock(stateMutex);
    currentBasePath = basePath;
    currentFilePath = path;
  }
  startFileWatcher(path, &version);
  // The folder of this read, not the stored one: an overlapping read may
  // have replaced that already.
  return convertedImagePaths(documentText(std::move(content).value()), basePath);
}

Result<std::string> App::OpenFile() {
  OpenFileDialogOptions options{
      .title = "选择 Markdown 文件",
      .filters = {{"Markdown 文件 (*.md, *.markdown)", "*.md;*.markdown"},
                  {"所有文件 (*.*)", "*.*"}},
      // The next document is most often beside the one on screen.
      .startFolder = documentState().basePath,
  };
  Result<std::string> chosen = ctx->showOpenFileDialog(options);
  if (!chosen.ok()) return Error{"failed to open file dialog: " + chosen.error().message};
  return chosen;
}

Status App::OpenInNotepad() {
  const std::string path = GetCurrentFilePath();
  if (path.empty()) return Error{"当前未有已打开阅读的文件"};
  if (!statusOf(path) && errno == ENOENT) {
    return Error{"文件不存在: " + path};
  }
  return ctx->openInTextEditor(path);
}

void App::StopWatcher() {
  std::lock_guard lock(watcherMutex);
  if (!watcher) return;
  endWatcher(*watcher);
  watcher.reset();
}

void App::endWatcher(RunningWatcher& running) {
  (void)running.facility->close();  // a failed close still ends this watcher's use
  if (running.loop.joinable()) running.loop.join();
}

void App::startFileWatcher(const std::string& path, const FileVersion* readVersion) {
  std::lock_guard lock(watcherMutex);
  if (!createWatcher) return;

  // The new watch starts before the old one ends, so that a save landing
  // during the replacement is reported by one of the two.
  std::optional<RunningWatcher> previous = std::move(watcher);
  watcher.reset();
  auto retirePrevious = [&previous] {
    if (previous) endWatcher(*previous);
  };

  Result<std::unique_ptr<DirectoryWatcher>> created = createWatcher();
  if (!created.ok()) {
    std::printf("failed to create watcher: %s\n", created.error().message.c_str());
    std::fflush(stdout);
    retirePrevious();
    return;
  }
  RunningWatcher next{std::shared_ptr<DirectoryWatcher>(std::move(created).value()), {}};
  const Status added = next.facility->addDirectory(paths::folderPart(path));
  if (!added.ok()) {
    std::printf("failed to watch directory: %s\n", added.error().message.c_str());
    std::fflush(stdout);
    retirePrevious();
    watcher = std::move(next);  // idle until the next start or stop closes it
    return;
  }
  // The loop never takes the App's locks; it emits once the App has its shell.
  try {
    next.loop = std::thread([facility = next.facility, path, this] {
      runWatchLoop(*facility, path, [this, &path] {
        if (Shell* shell = this->shell())
          shell->emitEvent("fileChanged", nlohmann::json::array({path}));
      });
    });
  } catch (const std::system_error& failure) {
    std::printf("failed to create watcher: %s\n", failure.code().message().c_str());
    std::fflush(stdout);
    retirePrevious();
    watcher = std::move(next);  // idle, as one whose folder could not be added
    return;
  }
  retirePrevious();
  watcher = std::move(next);

  // A save that landed after the read but before the new watch was active
  // reached only the old watcher, which may have been closed before it
  // reported it: compare what the read found with what is there now.
  if (readVersion != nullptr && ctx != nullptr) {
    const std::optional<FileVersion> now = fileVersionOf(path);
    if (now && *now != *readVersion) ctx->emitEvent("fileChanged", nlohmann::json::array({path}));
  }
}

http::Response App::HandleLocalAssets(const http::Request& request) {
  return serveLocalImage(request);
}

}  // namespace morvel
