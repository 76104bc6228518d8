#include "run_shell.h"

#include <objbase.h>
#include <windows.h>

#include <atomic>
#include <system_error>
#include <thread>

#include "bridge/page_runtime.h"
#include "console_signals.h"
#include "dpi_awareness.h"
#include "embedded_host_scripts.h"
#include "http/page_server.h"
#include "main_window.h"
#include "runtime_check.h"
#include "web_view_host.h"

namespace morvel::win {
namespace {

// A signal may come before the window exists: the window then quits as soon
// as it does.
std::atomic<MainWindow*> signalled{nullptr};
std::atomic<bool> quitAsked{false};

void quitFromSignal() {
  quitAsked = true;
  if (MainWindow* window = signalled.load()) {
    window->runOnWindowThread([window] { window->quit(); });
  }
}

// A key the web view reports reaches the window as its own key-down, which
// the shortcuts then match: the first press, its repeat bit clear.
void postKeyDown(HWND window, unsigned virtualKey) {
  ::PostMessageW(window, WM_KEYDOWN, virtualKey, 1);
}

void runMessageLoop() {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

}  // namespace

std::optional<ShellFailure> runShell(const ApplicationSettings& settings) {
  if (const Status aware = declareDpiAwareness(); !aware.ok()) {
    return ShellFailure{aware.error().message};
  }
  if (const Status runtime = ensureWebView2Runtime(); !runtime.ok()) {
    return ShellFailure{runtime.error().message};
  }

  Result<std::string> runtime =
      pageRuntimeScript(hostScript("runtime.js"), settings.bridge->operationNames());
  if (!runtime.ok()) return ShellFailure{runtime.error().message, true};
  // Request threads may outlive the loop by a moment: the server stays.
  static Result<PageServer> server =
      PageServer::create(settings.pageFiles, *settings.assetHandler,
                         {std::string(hostScript("ipc.js")), std::move(runtime).value()});
  if (!server.ok()) return ShellFailure{server.error().message, true};

  quitOnConsoleSignals(quitFromSignal);

  // The web view and the open dialog need the window thread in a
  // single-threaded apartment.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(com)) return ShellFailure{"cannot start COM on the window thread"};

  Result<MainWindow*> created = MainWindow::create(settings);
  if (!created.ok()) return ShellFailure{created.error().message};
  MainWindow* window = created.value();
  signalled = window;
  if (quitAsked) window->quit();

  const HWND handle = window->handle();
  WebViewCallbacks callbacks{
      .navigationCompleted = [window] { window->showOnce(); },
      .acceleratorKeyDown = [handle](unsigned virtualKey) { postKeyDown(handle, virtualKey); },
      .rendererEnded = [window] { window->showOnce(); },
  };
  WebViewHost* host =
      WebViewHost::start(handle, settings, server.value(), *window, std::move(callbacks));
  window->attach(host);

  // The hook runs on a thread of its own and completes before the page can
  // call the host, a menu command runs or the watcher emits: the web view
  // is created, and the page loaded, only once the loop below runs.
  try {
    std::thread([&] { settings.startup(window); }).join();
  } catch (const std::system_error& failure) {
    return ShellFailure{"cannot start the start-up hook: " + failure.code().message()};
  }

  runMessageLoop();
  // Work queued for the window after this never runs, as no loop runs any
  // more.
  ::DestroyWindow(handle);
  return std::nullopt;
}

}  // namespace morvel::win
