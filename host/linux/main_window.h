// The main window, its web view and the shell operations the core calls.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "app/application_settings.h"
#include "app/error_box.h"
#include "app/page_recovery.h"
#include "app/shell.h"
#include "declined_key_returns.h"
#include "find_bar.h"
#include "page_printing.h"
#include "reading_key_handler.h"
#include "script_bridge.h"
#include "shortcut_keys.h"
#include "window_key_router.h"

namespace morvel::gtk {

// Owns the window and the helpers around its view. The Shell methods are the core's way in; the
// static functions are GTK signal handlers that get the object back through their last argument,
// so it must not move or go away while signals can arrive.
class MainWindow final : public Shell {
 public:
  MainWindow(const ApplicationSettings& settings, WebKitWebContext* context,
             std::string_view relayScript, bool automated);
  ~MainWindow() override;

  // Borrowed: the view belongs to the window's widget tree and goes with it.
  WebKitWebView* view() const { return view_; }

  void loadStartPage();
  void quit();

  // Shell
  void emitEvent(std::string_view name, nlohmann::json payload) override;
  Result<std::string> showMessageDialog(const MessageDialogOptions& options) override;
  Result<std::string> showOpenFileDialog(const OpenFileDialogOptions& options) override;
  void openUrl(std::string_view address) override;
  Status openInTextEditor(const std::string& path) override;
  Status openWithDefaultApplication(const std::string& path) override;
  // Also the route by which emitEvent and addToRecentDocuments reach the window thread.
  void runOnWindowThread(std::function<void()> work) override;
  void addToRecentDocuments(const std::string& path) override;

 private:
  void configureView(bool automated);
  void showOnce();
  // Dialogs belong to the window while it is visible.
  GtkWindow* dialogOwner() const;

  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                     gpointer self);

  // Declared first because the view is created with its content manager; it is also destroyed
  // last.
  ScriptBridge bridge_;
  GtkWidget* window_;
  GtkWidget* layout_;
  WebKitWebView* view_;
  std::unique_ptr<DeclinedKeyReturns> declinedKeys_;
  // Null when the settings have no menu, so test it before use.
  std::unique_ptr<ShortcutKeys> shortcuts_;
  std::unique_ptr<FindBar> findBar_;
  std::unique_ptr<PagePrinting> printing_;
  std::unique_ptr<ReadingKeyHandler> readingKeys_;
  // Declared after the three handlers it is given raw pointers to, so it is destroyed before them.
  std::unique_ptr<WindowKeyRouter> keys_;
  PageRecovery* recovery_;  // null: the page is left as its web process ended
  QueuedErrorBox recoveryBox_;
  // Set by the first showOnce and never cleared.
  bool shown_ = false;
};

}  // namespace morvel::gtk
