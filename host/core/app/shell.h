// What the portable core needs of the desktop shell. The running shell is the
// "shell handle" that the start-up hook stores in App::ctx; each platform
// implements this interface once (host/linux for GTK + WebKitGTK).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.h"

namespace morvel {

struct MessageDialogOptions {
  std::string type;  // "info", "error", "warning", "question"; anything else shows OK only
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::string defaultButton;
  std::string cancelButton;
};

struct FileFilter {
  std::string displayName;
  std::string pattern;  // "*.md;*.markdown"
};

struct OpenFileDialogOptions {
  std::string title;
  std::vector<FileFilter> filters;
  std::string startFolder;  // shown first; "" leaves the choice to the desktop
};

class Shell {
 public:
  virtual ~Shell() = default;

  // Queues a host event for the page; `payload` is a JSON array whose items
  // become the listeners' arguments. Never waits for the page.
  virtual void emitEvent(std::string_view name, nlohmann::json payload) = 0;

  // Blocks the caller until the user closes the box; returns the button label.
  virtual Result<std::string> showMessageDialog(const MessageDialogOptions& options) = 0;

  // Returns the chosen file's full path, or "" when the user cancelled.
  virtual Result<std::string> showOpenFileDialog(const OpenFileDialogOptions& options) = 0;

  // Opens an address in the desktop's default browser.
  virtual void openUrl(std::string_view address) = 0;

  // Starts the system text editor on `path`, detached; the error is the
  // start's own text.
  virtual Status openInTextEditor(const std::string& path) = 0;

  // Opens a local file or folder with the desktop's default application for
  // it; the error is the desktop's own text.
  virtual Status openWithDefaultApplication(const std::string& path) = 0;

  // Runs `work` on the window thread: at once when called there, otherwise
  // queued in order.
  virtual void runOnWindowThread(std::function<void()> work) = 0;

  // Adds a document that was read to the desktop's list of recently used
  // files; a desktop without one keeps nothing.
  virtual void addToRecentDocuments(const std::string& /*path*/) {}
};

}  // namespace morvel
