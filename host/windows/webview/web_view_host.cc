/*
 * Builds the web view in a chain of asynchronous steps: the finished environment starts the
 * controller, and the finished controller leads to settings, background, placement, event handlers
 * and last the navigation to the start address. The handlers are thin lambdas that pass events on
 * to the helper objects this host owns. Until the controller arrives, a size or a wish for focus
 * is remembered and used then, while zoom, print, find and page events are dropped. A failure
 * given to requireSucceeded or failWebView ends the process; a failed resize or zoom is only
 * logged.
 */
#include "web_view_host.h"

#include <cstdio>
#include <string>

#include "bridge/bridge.h"
#include "callbacks.h"
#include "cotask_string.h"
#include "environment_options.h"
#include "executable_path.h"
#include "fatal_web_view_error.h"
#include "hresult_text.h"
#include "navigation/app_origin.h"
#include "navigation_guard.h"
#include "page_find.h"
#include "page_messages.h"
#include "page_requests.h"
#include "process_failure.h"
#include "product_info.h"
#include "reading/zoom_steps.h"
#include "runtime_check.h"
#include "support/utf16.h"
#include "webview2_loader.h"

namespace morvel::win {
namespace {

// The web view's cache and storage: a folder named like the executable
// (extension included) in the folder AppData names. Without AppData the
// web view chooses its own place.
std::wstring userDataFolder() {
  // Without a buffer the call returns the size needed, terminating null included, and 0 when the
  // variable is not set.
  const DWORD size = GetEnvironmentVariableW(L"AppData", nullptr, 0);
  if (size == 0) return {};
  std::wstring folder(size, L'\0');
  // On success the second call returns the length without the null, so this resize trims it: for
  // D:\data the first call gives 8 and the second 7.
  folder.resize(GetEnvironmentVariableW(L"AppData", folder.data(), size));
  if (folder.empty()) return {};
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder + executableFileName();
}

// The product token every request's User-Agent ends with.
std::wstring productToken() {
  return utf16::fromUtf8(std::string(product::kName) + "/" + product::kVersion);
}

std::wstring startAddress() { return utf16::fromUtf8(kStartAddress); }

}  // namespace

WebViewHost* WebViewHost::start(HWND window, const ApplicationSettings& settings,
                                const PageServer& server, Shell& shell,
                                WebViewCallbacks callbacks) {
  // Lives as long as the process: the web view's handlers refer to it.
  auto* host = new WebViewHost(window, settings, server, shell, std::move(callbacks));
  host->createEnvironment();
  return host;
}

// Settings, server and shell are kept by reference. As the host is never destroyed, they must stay
// alive for as long as the web view can raise events.
WebViewHost::WebViewHost(HWND window, const ApplicationSettings& settings, const PageServer& server,
                         Shell& shell, WebViewCallbacks callbacks)
    : window_(window),
      settings_(settings),
      server_(server),
      shell_(shell),
      callbacks_(std::move(callbacks)) {}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting those needs the complete types included above.
WebViewHost::~WebViewHost() = default;

void WebViewHost::createEnvironment() {
  const Result<WebView2Loader>& loader = webView2Loader();
  if (!loader.ok()) failWebView(loader.error().message);
  // The options are made from the same minimum that the start-up check uses, so the two cannot
  // drift apart.
  const ComPtr<ICoreWebView2EnvironmentOptions> options =
      EnvironmentOptions::make(utf16::fromUtf8(kMinimumRuntimeVersion));
  const std::wstring folder = userDataFolder();
  const ComPtr<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> created =
      EnvironmentCreated::make([this](HRESULT result, ICoreWebView2Environment* environment) {
        return onEnvironmentCreated(result, environment);
      });
  // The result checked here covers only the start of the work; how the creation itself went
  // arrives later in onEnvironmentCreated. The local pointers may go at the end of this method,
  // since under COM's rules the web view takes its own reference to whatever it keeps.
  requireSucceeded(
      "cannot create the WebView2 environment",
      loader.value().createEnvironment(nullptr, folder.empty() ? nullptr : folder.c_str(),
                                       options.get(), created.get()));
}

HRESULT WebViewHost::onEnvironmentCreated(HRESULT result, ICoreWebView2Environment* environment) {
  requireSucceeded("cannot create the WebView2 environment", result);
  if (environment == nullptr) failWebView("cannot create the WebView2 environment: none came");
  // The argument is only borrowed for the length of this call, so the host takes a reference of
  // its own. listen later hands the environment to the page requests.
  environment_ = ComPtr<ICoreWebView2Environment>::retain(environment);
  const ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> created =
      ControllerCreated::make([this](HRESULT done, ICoreWebView2Controller* controller) {
        return onControllerCreated(done, controller);
      });
  requireSucceeded("cannot create the WebView2 controller",
                   environment->CreateCoreWebView2Controller(window_, created.get()));
  return S_OK;
}

// The last step of the creation, and its order counts. WebView2 applies changed settings at the
// next navigation, so they are made before the first one, and everything else that the page's
// first moments depend on is also in place before Navigate.
HRESULT WebViewHost::onControllerCreated(HRESULT result, ICoreWebView2Controller* controller) {
  requireSucceeded("cannot create the WebView2 controller", result);
  if (controller == nullptr) failWebView("cannot create the WebView2 controller: none came");
  controller_ = ComPtr<ICoreWebView2Controller>::retain(controller);
  requireSucceeded("cannot reach the web view", controller->get_CoreWebView2(view_.put()));
  if (!view_) failWebView("cannot reach the web view: none came");

  applySettings();
  // White before the page paints, as the window is.
  const auto withBackground =
      controller_.as<ICoreWebView2Controller2>(IID_ICoreWebView2Controller2);
  if (!withBackground) failWebView("the web view has no default background colour");
  requireSucceeded("cannot set the web view's background colour",
                   withBackground->put_DefaultBackgroundColor({255, 255, 255, 255}));
  // A size given to resize while the controller was still being created wins; without one the view
  // fills the window's whole client area.
  RECT bounds{};
  if (bounds_) {
    bounds = *bounds_;
  } else {
    GetClientRect(window_, &bounds);
  }
  requireSucceeded("cannot place the web view", controller_->put_Bounds(bounds));
  // Must come before Navigate: otherwise the page's first requests, calls and navigation events
  // could pass with no handler to take them.
  listen();
  // Covers both an early call of focus and a window that holds the keyboard focus itself, which
  // would otherwise keep the keys from the page.
  if (focusWanted_ || GetFocus() == window_) focus();
  requireSucceeded("cannot load the page", view_->Navigate(startAddress().c_str()));
  return S_OK;
}

void WebViewHost::applySettings() {
  ComPtr<ICoreWebView2Settings> settings;
  requireSucceeded("cannot read the web view's settings", view_->get_Settings(settings.put()));
  requireSucceeded("cannot turn off the default context menus",
                   settings->put_AreDefaultContextMenusEnabled(FALSE));
  requireSucceeded("cannot turn off the developer tools", settings->put_AreDevToolsEnabled(FALSE));
  requireSucceeded("cannot turn off the status bar", settings->put_IsStatusBarEnabled(FALSE));
  // This switch belongs to a later settings interface, which is required here: without it, browser
  // shortcuts such as reload and find would stay active. The swipe setting below is optional and
  // skipped when its interface is absent.
  const auto withKeys = settings.as<ICoreWebView2Settings3>(IID_ICoreWebView2Settings3);
  if (!withKeys) failWebView("the web view cannot turn off the browser accelerator keys");
  requireSucceeded("cannot turn off the browser accelerator keys",
                   withKeys->put_AreBrowserAcceleratorKeysEnabled(FALSE));
  // Older runtimes have no swipe setting; without a touch screen
  // there is nothing to swipe either.
  if (const auto withSwipe = settings.as<ICoreWebView2Settings6>(IID_ICoreWebView2Settings6)) {
    requireSucceeded("cannot turn off swipe navigation",
                     withSwipe->put_IsSwipeNavigationEnabled(FALSE));
  }
}

// Creates each helper before registering the handler that uses it, because the lambdas dereference
// the helper as soon as an event comes. They capture the host as a bare pointer, which holds
// because the host is never destroyed.
void WebViewHost::listen() {
  // One token serves all registrations, each overwriting the last, since no handler is ever
  // removed.
  EventRegistrationToken token;
  ICoreWebView2* view = view_.get();

  // Requests that carry no User-Agent of their own get the web view's.
  std::wstring defaultUserAgent;
  ComPtr<ICoreWebView2Settings> settings;
  view->get_Settings(settings.put());
  // When the runtime lacks this interface or the call fails, defaultUserAgent stays empty and the
  // set-up goes on.
  if (const auto agent = settings.as<ICoreWebView2Settings2>(IID_ICoreWebView2Settings2)) {
    CoTaskString text;
    if (SUCCEEDED(agent->get_UserAgent(text.put()))) defaultUserAgent = text.view();
  }
  requests_ = std::make_unique<PageRequests>(server_, shell_, environment_, productToken(),
                                             std::move(defaultUserAgent));
  // WebResourceRequested is raised only for requests that match a filter; this one matches every
  // address and every kind of resource.
  requireSucceeded(
      "cannot pass the page's requests through the host",
      view->AddWebResourceRequestedFilter(L"*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL));
  requireSucceeded(
      "cannot pass the page's requests through the host",
      view->add_WebResourceRequested(WebResourceRequested::make([this](ICoreWebView2*, auto* args) {
                                       return requests_->onRequested(args);
                                     }).get(),
                                     &token));

  messages_ = std::make_unique<PageMessages>(*settings_.bridge, shell_);
  requireSucceeded(
      "cannot hear the page's calls",
      view->add_WebMessageReceived(WebMessageReceived::make([this](ICoreWebView2*, auto* args) {
                                     return messages_->onMessage(view_.get(), args);
                                   }).get(),
                                   &token));

  requireSucceeded(
      "cannot follow the page's loading",
      view->add_NavigationCompleted(NavigationCompleted::make([this](ICoreWebView2*, auto*) {
                                      if (callbacks_.navigationCompleted)
                                        callbacks_.navigationCompleted();
                                      return S_OK;
                                    }).get(),
                                    &token));

  // One guard serves the page, its frames and new windows. The last argument of
  // onNavigationStarting tells them apart: false for the page itself, true for a frame.
  navigation_ = std::make_unique<NavigationGuard>(shell_);
  requireSucceeded("cannot guard the page's navigation",
                   view->add_NavigationStarting(
                       NavigationStarting::make([this](ICoreWebView2* from, auto* args) {
                         return navigation_->onNavigationStarting(from, args, false);
                       }).get(),
                       &token));
  // Frames are held to the page's own files by its content security policy
  // already; the guard is one more wall where the web view offers it.
  view->add_FrameNavigationStarting(
      NavigationStarting::make([this](ICoreWebView2* from, auto* args) {
        return navigation_->onNavigationStarting(from, args, true);
      }).get(),
      &token);
  requireSucceeded(
      "cannot guard the page's new windows",
      view->add_NewWindowRequested(NewWindowRequested::make([this](ICoreWebView2*, auto* args) {
                                     return navigation_->onNewWindowRequested(args);
                                   }).get(),
                                   &token));

  // Gets its own copy of the rendererEnded callback, which may be empty; ProcessFailure tests it
  // before the call.
  processFailure_ = std::make_unique<ProcessFailure>(window_, shell_, settings_.pageRecovery,
                                                     callbacks_.rendererEnded);
  requireSucceeded(
      "cannot follow the web view's processes",
      view->add_ProcessFailed(ProcessFailed::make([this](ICoreWebView2* from, auto* args) {
                                return processFailure_->onProcessFailed(from, args);
                              }).get(),
                              &token));

  // Registered on the controller, not on the view: key presses made while the web view has the
  // focus do not arrive as the window's own key messages.
  requireSucceeded("cannot hear the window's keys",
                   controller_->add_AcceleratorKeyPressed(
                       AcceleratorKeyPressed::make([this](ICoreWebView2Controller*, auto* args) {
                         return onAcceleratorKey(args);
                       }).get(),
                       &token));
}

// Passes on only the first press of a key. Key-up events are filtered out by their kind and the
// repeats of a held key by WasKeyDown, so holding a key for a second reports it once. System
// key-down is a press made together with Alt. Each failure to read the event returns S_OK, as
// nothing here should disturb the web view's own handling.
HRESULT WebViewHost::onAcceleratorKey(ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
  COREWEBVIEW2_KEY_EVENT_KIND kind;
  if (FAILED(args->get_KeyEventKind(&kind))) return S_OK;
  if (kind != COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN &&
      kind != COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN) {
    return S_OK;
  }
  // If the status cannot be read, the press counts as a first one and is still reported.
  COREWEBVIEW2_PHYSICAL_KEY_STATUS status{};
  if (SUCCEEDED(args->get_PhysicalKeyStatus(&status)) && status.WasKeyDown)
    return S_OK;  // a repeat
  UINT key = 0;
  if (FAILED(args->get_VirtualKey(&key))) return S_OK;
  // Reported only: the web view goes on handling the key.
  if (callbacks_.acceleratorKeyDown) callbacks_.acceleratorKeyDown(key);
  return S_OK;
}

void WebViewHost::resize(const RECT& bounds) {
  // Stored before the controller is tested, so that onControllerCreated finds the latest size even
  // when resize was called several times before.
  bounds_ = bounds;
  if (!controller_) return;
  const HRESULT placed = controller_->put_Bounds(bounds);
  if (FAILED(placed)) {
    std::fprintf(stderr, "ERR | cannot place the web view: %s\n", hresultText(placed).c_str());
  }
}

void WebViewHost::focus() {
  if (!controller_) {
    // onControllerCreated looks at this flag and calls focus again, which then clears it.
    focusWanted_ = true;
    return;
  }
  focusWanted_ = false;
  controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
}

// Builds a script that calls notify on the page's event object. Name and payload go through
// encodeResult to become JSON literals, so quotes in them cannot break the call: the name opened
// with the payload {"n":1} gives notify("opened",{"n":1}). The test before && makes the script do
// nothing on a page that has not set that object up.
void WebViewHost::emitEvent(std::string_view name, const nlohmann::json& payload) {
  if (!view_) return;  // no page yet: nobody listens
  const std::string script = "window.__morvelEvents&&window.__morvelEvents.notify(" +
                             encodeResult(nlohmann::json(name)) + "," + encodeResult(payload) + ")";
  // Only a refusal to take the script is fatal. The completion handler ignores its result, so an
  // error thrown inside the page goes unnoticed here.
  requireSucceeded(
      "cannot run a script in the page",
      view_->ExecuteScript(utf16::fromUtf8(script).c_str(),
                           ScriptExecuted::make([](HRESULT, LPCWSTR) { return S_OK; }).get()));
}

void WebViewHost::setZoom(double factor) {
  if (!controller_) return;
  const HRESULT zoomed = controller_->put_ZoomFactor(factor);
  if (FAILED(zoomed)) {
    std::fprintf(stderr, "ERR | cannot zoom the page: %s\n", hresultText(zoomed).c_str());
  }
}

void WebViewHost::zoomIn() {
  double factor = kDefaultZoom;
  // The factor is read from the web view each time and not kept by the host, so a zoom the user
  // made with the mouse wheel is the starting point of the next step. If it cannot be read, the
  // zoom stays as it is.
  if (controller_ && SUCCEEDED(controller_->get_ZoomFactor(&factor))) setZoom(zoomedIn(factor));
}

void WebViewHost::zoomOut() {
  double factor = kDefaultZoom;
  if (controller_ && SUCCEEDED(controller_->get_ZoomFactor(&factor))) setZoom(zoomedOut(factor));
}

void WebViewHost::resetZoom() { setZoom(kDefaultZoom); }

void WebViewHost::print() {
  if (!view_) return;
  if (const auto withPrint = view_.as<ICoreWebView2_16>(IID_ICoreWebView2_16)) {
    // A refused call falls through to the script below, just like a missing interface.
    if (SUCCEEDED(withPrint->ShowPrintUI(COREWEBVIEW2_PRINT_DIALOG_KIND_BROWSER))) return;
  }
  // Older runtimes: the page's own print, which shows the same dialog.
  requireSucceeded(
      "cannot run a script in the page",
      view_->ExecuteScript(L"window.print()",
                           ScriptExecuted::make([](HRESULT, LPCWSTR) { return S_OK; }).get()));
}

// Returns before the answer exists: the completion handler owns the moved callback and runs it
// once the page has evaluated the script.
void WebViewHost::find(std::string_view action, std::string_view text,
                       std::function<void(std::string answer)> answered) {
  if (!view_) return;
  const auto done =
      ScriptExecuted::make([answered = std::move(answered)](HRESULT result, LPCWSTR resultJson) {
        if (SUCCEEDED(result) && resultJson != nullptr && answered) {
          // ExecuteScript delivers the script's value as JSON text. When findAnswer finds no
          // answer in it, the callback is dropped without a call.
          if (std::optional<std::string> answer = findAnswer(utf16::toUtf8(resultJson))) {
            answered(std::move(*answer));
          }
        }
        return S_OK;
      });
  requireSucceeded("cannot run a script in the page",
                   view_->ExecuteScript(findScript(action, text).c_str(), done.get()));
}

}  // namespace morvel::win
