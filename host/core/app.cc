/*
 * Keeps the start-up path and the path and folder of the last document read behind one mutex, and
 * carries out reading, choosing and editing a file. A successful ReadMarkdown sets the path that
 * OpenInNotepad later uses, while OpenFile only returns a choice and changes no state. Both dialog
 * and editor go through the shell pointer, so startup must run first.
 */
#include "app.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "file_reader.h"
#include "path_rules.h"

namespace morvel {

App::App(std::string initialPath) : initialFilePath(std::move(initialPath)) {}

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

std::string App::GetCurrentBasePath() {
  std::lock_guard lock(stateMutex);
  return currentBasePath;
}

std::string App::Greet(const std::string& name) { return "Hello " + name + ", It's show time!"; }

Result<std::string> App::ReadMarkdown(const std::string& path) {
  Result<std::string> content = readWholeFile(path);
  if (!content.ok()) return Error{"failed to read file: " + content.error().message};

  std::string basePath = paths::folderPart(path);
  {
    // Reached only after a successful read, so a failed one leaves the previous document's path
    // and folder in place. The file is read before the lock is taken, so a slow disk does not hold
    // up the getters.
    std::lock_guard lock(stateMutex);
    currentBasePath = basePath;
    currentFilePath = path;
  }
  return std::move(content).value();
}

Result<std::string> App::OpenFile() {
  OpenFileDialogOptions options{
      .title = "选择 Markdown 文件",
      .filters = {{"Markdown 文件 (*.md, *.markdown)", "*.md;*.markdown"},
                  {"所有文件 (*.*)", "*.*"}},
  };
  // A cancelled dialog comes back as a success holding "", which passes through unchanged for the
  // caller to check.
  Result<std::string> chosen = ctx->showOpenFileDialog(options);
  if (!chosen.ok()) return Error{"failed to open file dialog: " + chosen.error().message};
  return chosen;
}

Status App::OpenInNotepad() {
  const std::string path = GetCurrentFilePath();
  if (path.empty()) return Error{"当前未有已打开阅读的文件"};
  struct stat status {};
  // Only a missing file is answered here; after any other stat failure the editor is still
  // started.
  if (::stat(path.c_str(), &status) != 0 && errno == ENOENT) {
    return Error{"文件不存在: " + path};
  }
  return ctx->openInTextEditor(path);
}

void App::StopWatcher() {}

}  // namespace morvel
