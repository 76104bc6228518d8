// ICoreWebView2: navigation, scripts, web messages, resource requests and
// the events of the page's processes. The page itself is played (play.h).
#pragma once

#include <windows.h>
// After windows.h: WebView2.h needs its types.
#include <WebView2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "com_object.h"
#include "event_handlers.h"
#include "settings.h"
#include "web_resource.h"

namespace standin {

// Plays the browser for the shell under test, with two faces on one object. The shell drives it
// through the COM interface, registering handlers and filters, while the play drives it through
// the plain C++ methods, which stand for what a page or the browser would do. Page actions travel
// to the shell through the EventHandlers members, and what the shell posts or executes travels
// back through the std::function hooks. Handlers, filters and hooks therefore need to be in place
// before the action that is meant to reach them.
class WebView final : public ComObject<ICoreWebView2, IID_ICoreWebView2> {
 public:
  WebView();

  // The page's side, for the play.
  // Raises WebResourceRequested when a filter matches, with the request's
  // headers after the browser's User-Agent. `done` gets whether it was
  // raised, the request as the handlers left it, and the response: null when
  // the request goes on to the network.
  void request(std::wstring uri, std::wstring method, HeaderList headers, IStream* content,
               COREWEBVIEW2_WEB_RESOURCE_CONTEXT context, unsigned timeoutMs,
               std::function<void(bool raised, const Request&, Response*)> done);
  // `text` is the message when it is a string; `json` its JSON form.
  void postFromPage(std::wstring source, std::wstring json, std::optional<std::wstring> text);
  // Reaches the shell through the ProcessFailed handlers. The kind matters to what the shell may
  // do next: under the WebView2 contract the loss of a render process can be answered with a
  // reload, while the exit of the browser process needs a new control.
  void failProcess(COREWEBVIEW2_PROCESS_FAILED_KIND kind);
  // The page's own way to navigate, distinct from the shell's Navigate, whose name differs only in
  // its capital. The caller states userInitiated because a handler can tell a click from a
  // script's redirect by it.
  void navigate(std::wstring uri, bool userInitiated);
  // A frame of the page starts loading: FrameNavigationStarting alone.
  void navigateFrame(std::wstring uri, bool userInitiated);
  // A separate path from navigate: it concerns newWindowRequested_, not the navigation lists, so a
  // shell that vets links has to handle both events.
  void requestNewWindow(std::wstring uri, bool userInitiated);
  // Called with each message the shell posts to the page, as text (a JSON
  // message as its JSON).
  std::function<void(const std::string&)> onPosted;
  // Called with each script the shell executes.
  std::function<void(const std::string&)> onScriptExecuted;
  // Called once, when the page's own scripts would first run: after the
  // handlers of the first NavigationCompleted, or, when the scenario plays
  // while loading, as soon as the first navigation starts.
  std::function<void()> onPageScriptsRun;

  // ICoreWebView2 is abstract, so each of its methods needs an override here before a WebView can
  // be created, including those a scenario has no use for. By COM rules the caller owns a
  // reference to the settings it gets and releases it.
  HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) override;
  // The string is an out value in the WebView2 manner: the caller owns it and frees it with
  // CoTaskMemFree.
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override;
  HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR htmlContent) override;
  // The token written here is the key for the matching remove call, so the shell keeps one token
  // for each registration.
  HRESULT STDMETHODCALLTYPE add_NavigationStarting(
      ICoreWebView2NavigationStartingEventHandler* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_NavigationStarting(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_ContentLoading(ICoreWebView2ContentLoadingEventHandler* handler,
                                               EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_ContentLoading(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_SourceChanged(ICoreWebView2SourceChangedEventHandler* handler,
                                              EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_SourceChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_HistoryChanged(ICoreWebView2HistoryChangedEventHandler* handler,
                                               EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_HistoryChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE
  add_NavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* handler,
                          EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(
      ICoreWebView2NavigationStartingEventHandler* handler, EventRegistrationToken* token) override;
  // Takes the same token type as remove_NavigationStarting, so the compiler does not notice a
  // token handed to the wrong event.
  HRESULT STDMETHODCALLTYPE remove_FrameNavigationStarting(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE
  add_FrameNavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* handler,
                               EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_FrameNavigationCompleted(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE
  add_ScriptDialogOpening(ICoreWebView2ScriptDialogOpeningEventHandler* handler,
                          EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_ScriptDialogOpening(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE
  add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler* handler,
                          EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_PermissionRequested(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* handler,
                                              EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_ProcessFailed(EventRegistrationToken token) override;
  // Completion hands the shell an id string, and that id is what
  // RemoveScriptToExecuteOnDocumentCreated takes to name the script later.
  HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR javaScript,
      ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) override;
  HRESULT STDMETHODCALLTYPE
  ExecuteScript(LPCWSTR javaScript, ICoreWebView2ExecuteScriptCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE
  CapturePreview(COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT imageFormat, IStream* imageStream,
                 ICoreWebView2CapturePreviewCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE Reload() override;
  // The JSON form keeps its syntax on the way to onPosted: the JSON string "hi" arrives with its
  // quotes, four characters, whereas hi sent with PostWebMessageAsString arrives as two.
  HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR webMessageAsJson) override;
  HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR webMessageAsString) override;
  // These handlers get what postFromPage sends. A message such as {"a":1} is not a string, so it
  // has only its JSON form and its text is nullopt; a handler has to cope with both.
  HRESULT STDMETHODCALLTYPE add_WebMessageReceived(
      ICoreWebView2WebMessageReceivedEventHandler* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(
      LPCWSTR methodName, LPCWSTR parametersAsJson,
      ICoreWebView2CallDevToolsProtocolMethodCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32* value) override;
  HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* canGoBack) override;
  HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* canGoForward) override;
  HRESULT STDMETHODCALLTYPE GoBack() override;
  HRESULT STDMETHODCALLTYPE GoForward() override;
  HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(
      LPCWSTR eventName, ICoreWebView2DevToolsProtocolEventReceiver** receiver) override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE add_NewWindowRequested(
      ICoreWebView2NewWindowRequestedEventHandler* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_NewWindowRequested(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE
  add_DocumentTitleChanged(ICoreWebView2DocumentTitleChangedEventHandler* handler,
                           EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_DocumentTitleChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR* title) override;
  HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR name, VARIANT* object) override;
  HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR name) override;
  HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() override;
  HRESULT STDMETHODCALLTYPE add_ContainsFullScreenElementChanged(
      ICoreWebView2ContainsFullScreenElementChangedEventHandler* handler,
      EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_ContainsFullScreenElementChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL* containsFullScreenElement) override;
  HRESULT STDMETHODCALLTYPE
  add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* handler,
                           EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(EventRegistrationToken token) override;
  // Registering a handler is not enough for WebResourceRequested: a request also has to match a
  // filter added here.
  HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(
      const LPCWSTR uri, const COREWEBVIEW2_WEB_RESOURCE_CONTEXT resourceContext) override;
  // Under the WebView2 contract a filter is named by the same pair of URI pattern and context it
  // was added with, as there is no token for it.
  HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(
      const LPCWSTR uri, const COREWEBVIEW2_WEB_RESOURCE_CONTEXT resourceContext) override;
  HRESULT STDMETHODCALLTYPE
  add_WindowCloseRequested(ICoreWebView2WindowCloseRequestedEventHandler* handler,
                           EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_WindowCloseRequested(EventRegistrationToken token) override;

 private:
  // Both parts count in a match. In WebView2 patterns, * stands for any run of characters and ?
  // for one, and the context ALL covers every kind of resource.
  struct Filter {
    std::wstring pattern;
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT context;
  };
  // Decides whether request raises the event at all. It is const, so asking leaves the filters as
  // they were.
  bool filtered(const std::wstring& uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) const;
  // The id is passed in rather than taken from lastNavigation_, so a completion can name its own
  // navigation: if 3 and then 4 have started, the end of 3 can still be reported as 3. The shell
  // pairs starting and completed events by this number.
  void completeNavigation(UINT64 id, bool success, COREWEBVIEW2_WEB_ERROR_STATUS status);

  // The view holds its own reference, so the settings stay alive after the shell releases the
  // pointer it got.
  Ref<Settings> settings_;
  // The real control also reports about:blank before its first navigation.
  std::wstring source_ = L"about:blank";
  // Starts at 0, before any navigation, and is as wide as the NavigationId of the event arguments.
  UINT64 lastNavigation_ = 0;
  bool navigatedOnce_ = false;
  unsigned lastScript_ = 0;
  // A vector, so the same pattern can be present with several contexts.
  std::vector<Filter> filters_;
  // Shares its handler type with the frame list below. Raising the wrong one would compile, yet
  // the shell would take a frame's load for one of the whole page.
  EventHandlers<ICoreWebView2NavigationStartingEventHandler> navigationStarting_;
  EventHandlers<ICoreWebView2NavigationStartingEventHandler> frameNavigationStarting_;
  EventHandlers<ICoreWebView2NavigationCompletedEventHandler> navigationCompleted_;
  EventHandlers<ICoreWebView2WebMessageReceivedEventHandler> webMessageReceived_;
  EventHandlers<ICoreWebView2WebResourceRequestedEventHandler> webResourceRequested_;
  EventHandlers<ICoreWebView2ProcessFailedEventHandler> processFailed_;
  EventHandlers<ICoreWebView2NewWindowRequestedEventHandler> newWindowRequested_;
};

}  // namespace standin
