// The main window: a top-level window of our own class with the menu bar,
// filled by the web view, and the shell operations the core calls.
#pragma once

#include <windows.h>

#include <memory>

#include "app/application_settings.h"
#include "app/shell.h"
#include "menu_bar.h"
#include "reading_keys.h"
#include "shortcut_keys.h"
#include "support/result.h"
#include "window_queue.h"

namespace morvel::win {

class WebViewHost;

class MainWindow final : public Shell {
 public:
  // Creates the window hidden, with the menu bar, sized and centred.
  static Result<MainWindow*> create(const ApplicationSettings& settings);

  HWND handle() const { return window_; }
  // The web view that fills the client area from now on.
  void attach(WebViewHost* host);

  // On the first completed navigation only: shows and activates the window.
  void showOnce();
  // Asks the message loop to stop; the window is destroyed after it.
  void quit();

  // Shell
  void emitEvent(std::string_view name, nlohmann::json payload) override;
  Result<std::string> showMessageDialog(const MessageDialogOptions& options) override;
  Result<std::string> showOpenFileDialog(const OpenFileDialogOptions& options) override;
  void openUrl(std::string_view address) override;
  Status openInTextEditor(const std::string& path) override;
  Status openWithDefaultApplication(const std::string& path) override;
  void runOnWindowThread(std::function<void()> work) override;
  void addToRecentDocuments(const std::string& path) override;

 private:
  explicit MainWindow(const ApplicationSettings& settings);

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void fitWebView();
  // Boxes and dialogs belong to the window while it is visible.
  HWND dialogOwner() const;

  HWND window_ = nullptr;
  WindowQueue queue_;
  MenuBarCommands menuCommands_;
  std::unique_ptr<ShortcutKeys> shortcuts_;
  std::unique_ptr<ReadingKeys> readingKeys_;
  WebViewHost* host_ = nullptr;
  bool shown_ = false;
};

}  // namespace morvel::win
