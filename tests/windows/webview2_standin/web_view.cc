/*
 * Plays the browser's side of ICoreWebView2 without running a page. Methods such as navigate,
 * request and postFromPage act for the page or the browser: they build an args object, raise the
 * event, then read back what the handlers decided. The interface methods serve the host: they log
 * the call with record, keep handlers and filters, and hand completions to later, so that these
 * arrive after the call. A host has to add its handlers and filters before the event they are
 * meant for, since nothing is raised again for a latecomer.
 */
#include "web_view.h"

#include <memory>
#include <utility>

#include "dispatcher.h"
#include "event_args.h"
#include "log.h"
#include "scenario.h"
#include "text.h"

namespace standin {
namespace {

// WebView2's filters: * stands for any run of characters, the rest is literal.
bool matchesWildcard(std::wstring_view pattern, std::wstring_view text) {
  // Goes through the text once and backs up only to the latest star. For the pattern a*bc and the
  // text abbc, the star first takes nothing, b matches, then c meets the second b; the star is
  // widened to take the first b, and bc matches the rest.
  size_t p = 0, t = 0, starAt = std::wstring_view::npos, resumeAt = 0;
  while (t < text.size()) {
    // Tested before the literal comparison, or a * in the text would use up the pattern's star as
    // a plain character.
    if (p < pattern.size() && pattern[p] == L'*') {
      // A new star replaces the one before it. What the earlier star took need not be tried again,
      // because the new one can take up any further characters.
      starAt = p++;
      resumeAt = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (starAt != std::wstring_view::npos) {
      // Mismatch after a star: let the star take one more character and try the rest of the
      // pattern from there. resumeAt grows each time, so the loop ends.
      p = starAt + 1;
      t = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  // The pattern has to cover the whole text and be used up itself: ab does not match the text a,
  // while a* does, as a star left over at the end stands for an empty run.
  return p == pattern.size();
}

}  // namespace

WebView::WebView() : settings_(Ref<Settings>::adopt(new Settings)) {}

// One matching filter is enough, and their order does not matter. The context is compared first; a
// filter for ALL accepts every context, any other only its own.
bool WebView::filtered(const std::wstring& uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) const {
  for (const Filter& filter : filters_) {
    if (filter.context != COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL && filter.context != context)
      continue;
    if (matchesWildcard(filter.pattern, uri)) return true;
  }
  // Also the answer while no filter has been added: a WebResourceRequested handler alone receives
  // nothing.
  return false;
}

// Plays one resource request and reports through done: false and no response if no filter matched,
// true and the handler's response otherwise, which is null if none was set or the time ran out.
// done may run before this method returns, so the caller must be ready for it beforehand.
void WebView::request(std::wstring uri, std::wstring method, HeaderList headers, IStream* content,
                      COREWEBVIEW2_WEB_RESOURCE_CONTEXT context, unsigned timeoutMs,
                      std::function<void(bool, const Request&, Response*)> done) {
  // The browser sends its own User-Agent, the one the settings hold.
  if (!hasHeader(headers, L"User-Agent"))
    headers.insert(headers.begin(), {L"User-Agent", settings_->userAgent()});
  // Built before the filters are asked, so that done receives a full request, User-Agent included,
  // on either path.
  Ref<Request> request = Ref<Request>::adopt(
      new Request(std::move(uri), std::move(method), std::move(headers), content));

  if (!filtered(request->uri(), context)) {
    // The captured Ref keeps the request alive until the posted call has run; done receives only a
    // plain reference to it.
    later([request, done] { done(false, *request.get(), nullptr); });
    return;
  }
  // Shared by finish and the timeout, which both outlive this call when a handler takes a
  // deferral. Whichever comes first sets finished, and the other then does nothing, so done is
  // called once.
  struct Pending {
    bool finished = false;
    Ref<WebResourceRequestedArgs> args;
    Ref<Request> request;
    std::function<void(bool, const Request&, Response*)> done;
  };
  auto pending = std::make_shared<Pending>();
  pending->done = std::move(done);
  pending->request = request;
  // The args object needs finish when it is constructed, and finish needs the args' response when
  // it runs. Capturing pending, whose args are filled in below, resolves this; finish must not run
  // before that.
  auto finish = [pending] {
    if (pending->finished) return;
    // Set before done is called, so that a second completion from inside done returns at the check
    // above.
    pending->finished = true;
    pending->done(true, *pending->request.get(), pending->args->response());
  };
  pending->args =
      Ref<WebResourceRequestedArgs>::adopt(new WebResourceRequestedArgs(request, context, finish));
  // pending->args has to be set by now: a handler may take a deferral and complete it before raise
  // returns, which runs finish at once.
  webResourceRequested_.raise(static_cast<ICoreWebView2*>(this), pending->args.get());
  // Without a deferral the answer is final as soon as the handlers have returned.
  if (!pending->args->deferred()) {
    finish();
    return;
  }
  // With a deferral the request stays open until it is completed, but for timeoutMs at most. With
  // 5000, a completion after 2 seconds calls done then, and this call finds finished set three
  // seconds later.
  later(
      [pending, uri = request->uri()] {
        if (pending->finished) return;
        recordFailure("the deferral of a request was not completed in time",
                      {{"uri", utf8(uri.c_str())}});
        // A completion that comes after the timeout finds this set and is dropped, so its response
        // never reaches done.
        pending->finished = true;
        // Still true, since a filter did match; the null response tells that no answer came.
        pending->done(true, *pending->request.get(), nullptr);
      },
      timeoutMs);
}

// The source is the caller's to give and is not taken from source_, so a message can be played as
// coming from another document than the one the web view shows.
void WebView::postFromPage(std::wstring source, std::wstring json,
                           std::optional<std::wstring> text) {
  Ref<WebMessageArgs> args = Ref<WebMessageArgs>::adopt(
      new WebMessageArgs(std::move(source), std::move(json), std::move(text)));
  webMessageReceived_.raise(static_cast<ICoreWebView2*>(this), args.get());
}

// Only raises the event. The source, handlers and filters stay as they are, and later calls are
// answered as before.
void WebView::failProcess(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
  Ref<ProcessFailedArgs> args = Ref<ProcessFailedArgs>::adopt(new ProcessFailedArgs(kind));
  processFailed_.raise(static_cast<ICoreWebView2*>(this), args.get());
}

// Runs one navigation of the main document: NavigationStarting, then at once a failed completion
// if a handler cancelled it, otherwise the new source and a completion after the scenario's delay.
void WebView::navigate(std::wstring uri, bool userInitiated) {
  // The same id goes into the starting and the completed args, which lets a host pair the two
  // events when navigations overlap.
  const UINT64 id = ++lastNavigation_;
  Ref<NavigationStartingArgs> args =
      Ref<NavigationStartingArgs>::adopt(new NavigationStartingArgs(uri, userInitiated, id));
  navigationStarting_.raise(static_cast<ICoreWebView2*>(this), args.get());
  // Logged after the raise, because cancelled is known only once the handlers have run.
  record("navigationStarting", {{"uri", utf8(uri.c_str())}, {"cancelled", args->cancelled()}});
  if (args->cancelled()) {
    // A cancelled navigation still completes, as failed.
    completeNavigation(id, false, COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED);
    return;
  }
  // Set when the load begins, not when it ends: get_Source gives the new URI while loading and
  // keeps it if the load then fails. A cancelled navigation never gets here and leaves the old
  // source.
  source_ = uri;
  // Read now and captured, so the outcome is settled when the navigation starts.
  const bool success = scenario().navigationSucceeds;
  // Keeps the web view alive until the delayed completion has run, even if the host releases it
  // meanwhile.
  Ref<WebView> self(this);
  later(
      [self, id, success] {
        // The success flag is what counts: UNKNOWN merely fills the status of a load that
        // succeeded, while a failed one reports CANNOT_CONNECT.
        self->completeNavigation(id, success,
                                 success ? COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN
                                         : COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT);
      },
      scenario().navigationDelayMs);
}

// Takes its id from the counter that navigate uses: after a navigation with id 1 a frame gets 2,
// and the next navigation 3. No completion follows, whether or not a handler cancels.
void WebView::navigateFrame(std::wstring uri, bool userInitiated) {
  Ref<NavigationStartingArgs> args = Ref<NavigationStartingArgs>::adopt(
      new NavigationStartingArgs(uri, userInitiated, ++lastNavigation_));
  frameNavigationStarting_.raise(static_cast<ICoreWebView2*>(this), args.get());
  // A frame's load leaves the document and its source as they are.
  record("frameNavigationStarting", {{"uri", utf8(uri.c_str())}, {"cancelled", args->cancelled()}});
}

// Ends a navigation and, the first time, lets the page's scripts play. Handlers of
// NavigationCompleted run before those scripts.
void WebView::completeNavigation(UINT64 id, bool success, COREWEBVIEW2_WEB_ERROR_STATUS status) {
  // Logged before the raise, so that whatever the handlers do in response stands after it in the
  // log.
  record("navigationCompleted", {{"id", id}, {"success", success}});
  Ref<NavigationCompletedArgs> args =
      Ref<NavigationCompletedArgs>::adopt(new NavigationCompletedArgs(success, status, id));
  navigationCompleted_.raise(static_cast<ICoreWebView2*>(this), args.get());
  // The first completion counts even if it failed or was cancelled; later navigations do not play
  // the scripts again.
  if (navigatedOnce_) return;
  navigatedOnce_ = true;
  // The member is emptied before the call, so a callback that leads back here or into Navigate
  // cannot run twice. It is already empty if Navigate played it while loading.
  if (onPageScriptsRun) std::exchange(onPageScriptsRun, nullptr)();
}

// Asks the handlers about a window the page wants and logs their decision. The args are read as
// soon as raise returns, so a decision made after that is not in the log.
void WebView::requestNewWindow(std::wstring uri, bool userInitiated) {
  Ref<NewWindowRequestedArgs> args =
      Ref<NewWindowRequestedArgs>::adopt(new NewWindowRequestedArgs(uri, userInitiated));
  newWindowRequested_.raise(static_cast<ICoreWebView2*>(this), args.get());
  // Neither handled nor given a web view: WebView2 would open a window of its own.
  record("newWindowRequested", {{"uri", utf8(uri.c_str())},
                                {"handled", args->handled()},
                                {"newWindowGiven", args->newWindowGiven()}});
}

// Hands out the one settings object that request reads too: a User-Agent the host sets here goes
// out with the next request that brings none of its own.
HRESULT WebView::get_Settings(ICoreWebView2Settings** settings) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::get_Settings");
  return settings_.give(settings);
}

// The URI of the last navigation that was not cancelled, whether or not its load has ended.
HRESULT WebView::get_Source(LPWSTR* uri) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::get_Source");
  return giveString(source_, uri);
}

// Logs whether a document request and page messages would reach the host at this moment, then
// hands the navigation to later. A handler or filter added after this call may still be in time
// for NavigationStarting, but the log shows it as missing here.
HRESULT WebView::Navigate(LPCWSTR uri) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::Navigate");
  if (uri == nullptr) return E_INVALIDARG;
  // What the document's request and the page's first messages would meet:
  // WebView2 sends them as soon as the navigation starts.
  record("navigate",
         {{"uri", utf8(uri)},
          {"documentRequestRaised", !webResourceRequested_.empty() &&
                                        filtered(uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT)},
          {"messagesHeard", !webMessageReceived_.empty()}});
  // Plays the page's first messages inside this call, before NavigationStarting. The callback is
  // used up by it, so completeNavigation does not run it again.
  if (scenario().playWhileLoading && onPageScriptsRun) std::exchange(onPageScriptsRun, nullptr)();
  Ref<WebView> self(this);
  // The URI is copied, as the caller's pointer need not be valid once this method has returned. A
  // navigation the host asks for counts as not initiated by the user.
  later([self, target = std::wstring(uri)] { self->navigate(target, false); });
  return S_OK;
}

HRESULT WebView::NavigateToString(LPCWSTR) { return notImplemented("NavigateToString"); }

// The pattern for the events that are played: log the handler's name, then let the event's list
// store it and fill in the token. The log thus shows which handlers were there before navigate;
// removals are not logged.
HRESULT WebView::add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                        EventRegistrationToken* token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::add_NavigationStarting");
  record("handlerAdded", {{"handler", "NavigationStarting"}});
  return navigationStarting_.add(handler, token);
}
HRESULT WebView::remove_NavigationStarting(EventRegistrationToken token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::remove_NavigationStarting");
  return navigationStarting_.remove(token);
}
HRESULT WebView::add_NavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* handler,
                                         EventRegistrationToken* token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::add_NavigationCompleted");
  record("handlerAdded", {{"handler", "NavigationCompleted"}});
  return navigationCompleted_.add(handler, token);
}
HRESULT WebView::remove_NavigationCompleted(EventRegistrationToken token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::remove_NavigationCompleted");
  return navigationCompleted_.remove(token);
}
HRESULT WebView::add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* handler,
                                   EventRegistrationToken* token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::add_ProcessFailed");
  record("handlerAdded", {{"handler", "ProcessFailed"}});
  return processFailed_.add(handler, token);
}
HRESULT WebView::remove_ProcessFailed(EventRegistrationToken token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::remove_ProcessFailed");
  return processFailed_.remove(token);
}
HRESULT WebView::add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                                        EventRegistrationToken* token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::add_WebMessageReceived");
  record("handlerAdded", {{"handler", "WebMessageReceived"}});
  return webMessageReceived_.add(handler, token);
}
HRESULT WebView::remove_WebMessageReceived(EventRegistrationToken token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::remove_WebMessageReceived");
  return webMessageReceived_.remove(token);
}
HRESULT WebView::add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* handler,
                                        EventRegistrationToken* token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::add_NewWindowRequested");
  record("handlerAdded", {{"handler", "NewWindowRequested"}});
  return newWindowRequested_.add(handler, token);
}
HRESULT WebView::remove_NewWindowRequested(EventRegistrationToken token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::remove_NewWindowRequested");
  return newWindowRequested_.remove(token);
}
HRESULT WebView::add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* handler,
                                          EventRegistrationToken* token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::add_WebResourceRequested");
  record("handlerAdded", {{"handler", "WebResourceRequested"}});
  return webResourceRequested_.add(handler, token);
}
HRESULT WebView::remove_WebResourceRequested(EventRegistrationToken token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::remove_WebResourceRequested");
  return webResourceRequested_.remove(token);
}

// Filters add up, and the same pattern and context given twice is stored twice. They apply from
// the next request on.
HRESULT WebView::AddWebResourceRequestedFilter(const LPCWSTR uri,
                                               const COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::AddWebResourceRequestedFilter");
  if (uri == nullptr) return E_INVALIDARG;
  record("filterAdded", {{"uri", utf8(uri)}, {"context", static_cast<int>(context)}});
  filters_.push_back({uri, context});
  return S_OK;
}
HRESULT WebView::RemoveWebResourceRequestedFilter(const LPCWSTR uri,
                                                  const COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::RemoveWebResourceRequestedFilter");
  if (uri == nullptr) return E_INVALIDARG;
  record("filterRemoved", {{"uri", utf8(uri)}, {"context", static_cast<int>(context)}});
  // Removes every filter equal in both pattern and context, so one call undoes a filter added
  // twice. Neither part is treated as a wildcard: a filter for ALL stays if DOCUMENT is given.
  // Finding none is still S_OK.
  std::erase_if(filters_,
                [&](const Filter& f) { return f.pattern == uri && f.context == context; });
  return S_OK;
}

// The script is logged but never run, and each call gets an id of its own.
HRESULT WebView::AddScriptToExecuteOnDocumentCreated(
    LPCWSTR javaScript, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::AddScriptToExecuteOnDocumentCreated");
  if (javaScript == nullptr) return E_INVALIDARG;
  record("scriptAdded", {{"script", utf8(javaScript)}});
  const std::wstring id = std::to_wstring(++lastScript_);
  Ref<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> completed(handler);
  // The handler is optional. The Ref and the copied id live in the posted call, so both outlast
  // this method; the pointer passed to Invoke is good only during the call.
  if (completed) later([completed, id] { completed->Invoke(S_OK, id.c_str()); });
  return S_OK;
}
HRESULT WebView::RemoveScriptToExecuteOnDocumentCreated(LPCWSTR) {
  return notImplemented("RemoveScriptToExecuteOnDocumentCreated");
}

// The page is not run: every script completes with the result null.
HRESULT WebView::ExecuteScript(LPCWSTR javaScript,
                               ICoreWebView2ExecuteScriptCompletedHandler* handler) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::ExecuteScript");
  if (javaScript == nullptr) return E_INVALIDARG;
  const std::string script = utf8(javaScript);
  record("scriptExecuted", {{"script", script}});
  Ref<ICoreWebView2ExecuteScriptCompletedHandler> completed(handler);
  // Null here is the JSON text that a script without a result yields, not a null pointer.
  if (completed) later([completed] { completed->Invoke(S_OK, L"null"); });
  // Called directly, while the completion above is only handed to later, so a reaction to the
  // script can be set up before the host hears that it has completed.
  if (onScriptExecuted) onScriptExecuted(script);
  return S_OK;
}

// Logs the message as the host gave it, then passes on what the page would see.
HRESULT WebView::PostWebMessageAsJson(LPCWSTR webMessageAsJson) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::PostWebMessageAsJson");
  if (webMessageAsJson == nullptr) return E_INVALIDARG;
  const std::string json = utf8(webMessageAsJson);
  record("webMessagePosted", {{"json", json}});
  // The page receives a JSON string as the string itself.
  const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
  // The text "hi" in its quotes arrives as hi, while {"a":1} stays as it is. Parsing runs without
  // exceptions: malformed text gives a discarded value, which is no string, so it too is passed on
  // unchanged.
  if (onPosted) onPosted(value.is_string() ? value.get<std::string>() : json);
  return S_OK;
}
HRESULT WebView::PostWebMessageAsString(LPCWSTR webMessageAsString) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::PostWebMessageAsString");
  if (webMessageAsString == nullptr) return E_INVALIDARG;
  const std::string text = utf8(webMessageAsString);
  record("webMessagePosted", {{"string", text}});
  // Looks the same to onPosted as the JSON string of this text. Only the log tells them apart, by
  // the key string or json.
  if (onPosted) onPosted(text);
  return S_OK;
}

// Here and in the other methods that are not played, only the name is passed on: no handler is
// kept and no token written, so the caller has to go by the returned HRESULT.
HRESULT WebView::add_ContentLoading(ICoreWebView2ContentLoadingEventHandler*,
                                    EventRegistrationToken*) {
  return notImplemented("add_ContentLoading");
}
HRESULT WebView::remove_ContentLoading(EventRegistrationToken) {
  return notImplemented("remove_ContentLoading");
}
HRESULT WebView::add_SourceChanged(ICoreWebView2SourceChangedEventHandler*,
                                   EventRegistrationToken*) {
  return notImplemented("add_SourceChanged");
}
HRESULT WebView::remove_SourceChanged(EventRegistrationToken) {
  return notImplemented("remove_SourceChanged");
}
HRESULT WebView::add_HistoryChanged(ICoreWebView2HistoryChangedEventHandler*,
                                    EventRegistrationToken*) {
  return notImplemented("add_HistoryChanged");
}
HRESULT WebView::remove_HistoryChanged(EventRegistrationToken) {
  return notImplemented("remove_HistoryChanged");
}
// Takes the same handler type as NavigationStarting but keeps a list of its own: a handler for one
// is not called for the other, and a host that wants both has to add it twice.
HRESULT WebView::add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                             EventRegistrationToken* token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::add_FrameNavigationStarting");
  record("handlerAdded", {{"handler", "FrameNavigationStarting"}});
  return frameNavigationStarting_.add(handler, token);
}
HRESULT WebView::remove_FrameNavigationStarting(EventRegistrationToken token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2::remove_FrameNavigationStarting");
  return frameNavigationStarting_.remove(token);
}
HRESULT WebView::add_FrameNavigationCompleted(ICoreWebView2NavigationCompletedEventHandler*,
                                              EventRegistrationToken*) {
  return notImplemented("add_FrameNavigationCompleted");
}
HRESULT WebView::remove_FrameNavigationCompleted(EventRegistrationToken) {
  return notImplemented("remove_FrameNavigationCompleted");
}
HRESULT WebView::add_ScriptDialogOpening(ICoreWebView2ScriptDialogOpeningEventHandler*,
                                         EventRegistrationToken*) {
  return notImplemented("add_ScriptDialogOpening");
}
HRESULT WebView::remove_ScriptDialogOpening(EventRegistrationToken) {
  return notImplemented("remove_ScriptDialogOpening");
}
HRESULT WebView::add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler*,
                                         EventRegistrationToken*) {
  return notImplemented("add_PermissionRequested");
}
HRESULT WebView::remove_PermissionRequested(EventRegistrationToken) {
  return notImplemented("remove_PermissionRequested");
}
// The completion handler is not called either, so a caller that waits for it must look at the
// result first.
HRESULT WebView::CapturePreview(COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT, IStream*,
                                ICoreWebView2CapturePreviewCompletedHandler*) {
  return notImplemented("CapturePreview");
}
// Navigate is the one interface method that starts a navigation here; reloading and moving through
// the history do not.
HRESULT WebView::Reload() { return notImplemented("Reload"); }
HRESULT WebView::CallDevToolsProtocolMethod(
    LPCWSTR, LPCWSTR, ICoreWebView2CallDevToolsProtocolMethodCompletedHandler*) {
  return notImplemented("CallDevToolsProtocolMethod");
}
HRESULT WebView::get_BrowserProcessId(UINT32*) { return notImplemented("get_BrowserProcessId"); }
HRESULT WebView::get_CanGoBack(BOOL*) { return notImplemented("get_CanGoBack"); }
HRESULT WebView::get_CanGoForward(BOOL*) { return notImplemented("get_CanGoForward"); }
HRESULT WebView::GoBack() { return notImplemented("GoBack"); }
HRESULT WebView::GoForward() { return notImplemented("GoForward"); }
HRESULT WebView::GetDevToolsProtocolEventReceiver(LPCWSTR,
                                                  ICoreWebView2DevToolsProtocolEventReceiver**) {
  return notImplemented("GetDevToolsProtocolEventReceiver");
}
// A load under way cannot be cut short: the completion that navigate posted still comes.
HRESULT WebView::Stop() { return notImplemented("Stop"); }
HRESULT WebView::add_DocumentTitleChanged(ICoreWebView2DocumentTitleChangedEventHandler*,
                                          EventRegistrationToken*) {
  return notImplemented("add_DocumentTitleChanged");
}
HRESULT WebView::remove_DocumentTitleChanged(EventRegistrationToken) {
  return notImplemented("remove_DocumentTitleChanged");
}
// The output pointer is not touched, so the caller's variable keeps the value it had.
HRESULT WebView::get_DocumentTitle(LPWSTR*) { return notImplemented("get_DocumentTitle"); }
HRESULT WebView::AddHostObjectToScript(LPCWSTR, VARIANT*) {
  return notImplemented("AddHostObjectToScript");
}
HRESULT WebView::RemoveHostObjectFromScript(LPCWSTR) {
  return notImplemented("RemoveHostObjectFromScript");
}
HRESULT WebView::OpenDevToolsWindow() { return notImplemented("OpenDevToolsWindow"); }
HRESULT WebView::add_ContainsFullScreenElementChanged(
    ICoreWebView2ContainsFullScreenElementChangedEventHandler*, EventRegistrationToken*) {
  return notImplemented("add_ContainsFullScreenElementChanged");
}
HRESULT WebView::remove_ContainsFullScreenElementChanged(EventRegistrationToken) {
  return notImplemented("remove_ContainsFullScreenElementChanged");
}
HRESULT WebView::get_ContainsFullScreenElement(BOOL*) {
  return notImplemented("get_ContainsFullScreenElement");
}
HRESULT WebView::add_WindowCloseRequested(ICoreWebView2WindowCloseRequestedEventHandler*,
                                          EventRegistrationToken*) {
  return notImplemented("add_WindowCloseRequested");
}
HRESULT WebView::remove_WindowCloseRequested(EventRegistrationToken) {
  return notImplemented("remove_WindowCloseRequested");
}

}  // namespace standin
