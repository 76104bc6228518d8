// The window's web view: WebView2 created in the main window, with the
// page's origin answered in process, the page's calls carried to the core's
// bridge and host events carried to the page.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "app/application_settings.h"
#include "app/shell.h"
#include "com_ptr.h"
#include "http/page_server.h"
#include "webview2.h"

namespace morvel::win {

class NavigationGuard;
class PageMessages;
class PageRequests;
class ProcessFailure;

struct WebViewCallbacks {
  std::function<void()> navigationCompleted;  // every completed navigation, success or not
  std::function<void(unsigned virtualKey)>
      acceleratorKeyDown;               // key-down / system key-down, not a repeat
  std::function<void()> rendererEnded;  // the page's renderer process ended
};

class WebViewHost {
 public:
  // Starts creating the web view inside `window` (asynchronously: the
  // window's messages keep being handled meanwhile). `shell` is the window's
  // Shell (runOnWindowThread, emitEvent). When the web view cannot be
  // created or refuses a setting or script it writes "[WebView2 Error]
  // <text>" to standard output (with a stack trace) and ends the process
  // with status 1. When the browser process ends it shows the box "Error" /
  // "The WebView2 process crashed and the application needs to be
  // restarted." owned by the window, then ends the process with status -1.
  static WebViewHost* start(HWND window, const ApplicationSettings& settings,
                            const PageServer& server, Shell& shell, WebViewCallbacks callbacks);
  WebViewHost(const WebViewHost&) = delete;
  WebViewHost& operator=(const WebViewHost&) = delete;

  void resize(const RECT& bounds);  // the client area below the menu bar
  void focus();                     // hands the keyboard focus into the web view
  void emitEvent(std::string_view name, const nlohmann::json& payload);  // window thread only

  // The reading tools, window thread only; nothing happens before the web
  // view exists.
  void zoomIn();
  void zoomOut();
  void resetZoom();
  void print();  // the web view's print dialog, or the page's own print
  // Runs the page's find script (find.js) with `action` and `text`;
  // `answered` gets its answer, {"current":n,"total":n,"counting":bool} as
  // text, and is not called when the page gives none.
  void find(std::string_view action, std::string_view text,
            std::function<void(std::string answer)> answered);

 private:
  WebViewHost(HWND window, const ApplicationSettings& settings, const PageServer& server,
              Shell& shell, WebViewCallbacks callbacks);
  ~WebViewHost();

  void createEnvironment();
  HRESULT onEnvironmentCreated(HRESULT result, ICoreWebView2Environment* environment);
  HRESULT onControllerCreated(HRESULT result, ICoreWebView2Controller* controller);
  void applySettings();
  void listen();
  void setZoom(double factor);

  HRESULT onAcceleratorKey(ICoreWebView2AcceleratorKeyPressedEventArgs* args);

  HWND window_;
  const ApplicationSettings& settings_;
  const PageServer& server_;
  Shell& shell_;
  WebViewCallbacks callbacks_;

  ComPtr<ICoreWebView2Environment> environment_;
  ComPtr<ICoreWebView2Controller> controller_;
  ComPtr<ICoreWebView2> view_;
  std::unique_ptr<PageRequests> requests_;
  std::unique_ptr<PageMessages> messages_;
  std::unique_ptr<NavigationGuard> navigation_;
  std::unique_ptr<ProcessFailure> processFailure_;
  std::optional<RECT> bounds_;  // asked for before the web view existed
  bool focusWanted_ = false;    // likewise
};

}  // namespace morvel::win
