/*
 * Carries event data to the host's handlers and their decisions back. Getters copy fields set at
 * construction, while setters store a response, a cancel flag, a handled flag or a new window for
 * the code that raised the event to read afterwards. Apart from the two unimplemented methods,
 * each call first checks that it is on the web view's thread. A deferral takes over the callback
 * of its request and queues it when completed.
 */
#include "event_args.h"

#include "dispatcher.h"
#include "log.h"
#include "text.h"

namespace standin {
namespace {

// Copies a plain value out after the null check and touches no reference count, so counted objects
// go through their Ref instead. T is deduced from both arguments, which must agree exactly: that
// is why some callers cast, for example a bare nullptr would not match ICoreWebView2*.
template <class T>
HRESULT give(T value, T* out) {
  if (out == nullptr) return E_POINTER;
  *out = value;
  return S_OK;
}

}  // namespace

HRESULT Deferral::Complete() {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Deferral::Complete");
  // An empty callback is the mark of a completed deferral, so no separate flag is kept.
  if (!onComplete_) {
    recordFailure("a deferral was completed twice");
    return E_UNEXPECTED;
  }
  later(std::move(onComplete_));
  // A moved-from std::function is not guaranteed to be empty, so it is cleared by hand; without
  // this the check for a second completion could miss.
  onComplete_ = nullptr;
  return S_OK;
}

HRESULT WebResourceRequestedArgs::get_Request(ICoreWebView2WebResourceRequest** request) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequestedEventArgs::get_Request");
  return request_.give(request);
}
HRESULT WebResourceRequestedArgs::get_Response(ICoreWebView2WebResourceResponse** response) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequestedEventArgs::get_Response");
  return response_.give(response);
}
HRESULT WebResourceRequestedArgs::put_Response(ICoreWebView2WebResourceResponse* response) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequestedEventArgs::put_Response");
  // Only responses of this environment can be given: WebView2 takes no others either.
  response_ = Ref<Response>(static_cast<Response*>(response));
  return S_OK;
}
HRESULT WebResourceRequestedArgs::GetDeferral(ICoreWebView2Deferral** deferral) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequestedEventArgs::GetDeferral");
  if (deferral == nullptr) return E_POINTER;
  // The callback can be handed over once. A second deferral would receive a moved-from one, so the
  // request is refused and logged.
  if (deferred_) {
    recordFailure("a second deferral was asked for one request");
    return E_UNEXPECTED;
  }
  // Never reset, so deferred() still answers true after the deferral has completed.
  deferred_ = true;
  *deferral = new Deferral(std::move(onDeferralComplete_));
  return S_OK;
}
HRESULT WebResourceRequestedArgs::get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequestedEventArgs::get_ResourceContext");
  return give(context_, context);
}

HRESULT WebMessageArgs::get_Source(LPWSTR* value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebMessageReceivedEventArgs::get_Source");
  return giveString(source_, value);
}
HRESULT WebMessageArgs::get_WebMessageAsJson(LPWSTR* value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebMessageReceivedEventArgs::get_WebMessageAsJson");
  return giveString(json_, value);
}
// A message that is not a string has no string form: E_INVALIDARG, as WebView2 answers.
HRESULT WebMessageArgs::TryGetWebMessageAsString(LPWSTR* value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebMessageReceivedEventArgs::TryGetWebMessageAsString");
  if (value == nullptr) return E_POINTER;
  // Tests whether a string is present, not whether it has characters: a posted empty string passes
  // and is given out as an empty string.
  if (!text_) {
    *value = nullptr;
    return E_INVALIDARG;
  }
  return giveString(*text_, value);
}

// The headers object is created empty, so get_RequestHeaders has an object to give even though no
// header is known. adopt takes over the reference that new starts with instead of adding one.
NavigationStartingArgs::NavigationStartingArgs(std::wstring uri, bool userInitiated, UINT64 id)
    : uri_(std::move(uri)),
      userInitiated_(userInitiated ? TRUE : FALSE),
      id_(id),
      headers_(Ref<RequestHeaders>::adopt(new RequestHeaders({}))) {}

HRESULT NavigationStartingArgs::get_Uri(LPWSTR* uri) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NavigationStartingEventArgs::get_Uri");
  return giveString(uri_, uri);
}
HRESULT NavigationStartingArgs::get_IsUserInitiated(BOOL* isUserInitiated) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NavigationStartingEventArgs::get_IsUserInitiated");
  return give(userInitiated_, isUserInitiated);
}
HRESULT NavigationStartingArgs::get_IsRedirected(BOOL* isRedirected) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NavigationStartingEventArgs::get_IsRedirected");
  // A constant: these arguments carry no redirect state.
  return give(BOOL{FALSE}, isRedirected);
}
HRESULT NavigationStartingArgs::get_RequestHeaders(ICoreWebView2HttpRequestHeaders** headers) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NavigationStartingEventArgs::get_RequestHeaders");
  return headers_.give(headers);
}
HRESULT NavigationStartingArgs::get_Cancel(BOOL* cancel) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NavigationStartingEventArgs::get_Cancel");
  return give(cancel_, cancel);
}
HRESULT NavigationStartingArgs::put_Cancel(BOOL cancel) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NavigationStartingEventArgs::put_Cancel");
  // The last write wins, so with several handlers a later one can undo an earlier cancel by
  // putting FALSE.
  cancel_ = cancel;
  return S_OK;
}
HRESULT NavigationStartingArgs::get_NavigationId(UINT64* navigationId) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NavigationStartingEventArgs::get_NavigationId");
  return give(id_, navigationId);
}

HRESULT NavigationCompletedArgs::get_IsSuccess(BOOL* isSuccess) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NavigationCompletedEventArgs::get_IsSuccess");
  return give(success_, isSuccess);
}
HRESULT NavigationCompletedArgs::get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* status) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NavigationCompletedEventArgs::get_WebErrorStatus");
  return give(status_, status);
}
HRESULT NavigationCompletedArgs::get_NavigationId(UINT64* navigationId) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NavigationCompletedEventArgs::get_NavigationId");
  // The id given at construction, which a host can compare with the one from
  // NavigationStartingArgs to pair the two events.
  return give(id_, navigationId);
}

HRESULT ProcessFailedArgs::get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* kind) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2ProcessFailedEventArgs::get_ProcessFailedKind");
  return give(kind_, kind);
}

HRESULT NewWindowRequestedArgs::get_Uri(LPWSTR* uri) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NewWindowRequestedEventArgs::get_Uri");
  return giveString(uri_, uri);
}
HRESULT NewWindowRequestedArgs::put_NewWindow(ICoreWebView2* newWindow) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NewWindowRequestedEventArgs::put_NewWindow");
  // Stored without taking a reference, so the pointer may dangle later and must only be compared
  // with null, as newWindowGiven does.
  newWindow_ = newWindow;
  return S_OK;
}
HRESULT NewWindowRequestedArgs::get_NewWindow(ICoreWebView2** newWindow) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NewWindowRequestedEventArgs::get_NewWindow");
  // Answers null even after put_NewWindow, because no reference is held that could be handed out.
  return give(static_cast<ICoreWebView2*>(nullptr), newWindow);
}
HRESULT NewWindowRequestedArgs::put_Handled(BOOL handled) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NewWindowRequestedEventArgs::put_Handled");
  handled_ = handled;
  return S_OK;
}
HRESULT NewWindowRequestedArgs::get_Handled(BOOL* handled) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NewWindowRequestedEventArgs::get_Handled");
  return give(handled_, handled);
}
HRESULT NewWindowRequestedArgs::get_IsUserInitiated(BOOL* isUserInitiated) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2NewWindowRequestedEventArgs::get_IsUserInitiated");
  return give(userInitiated_, isUserInitiated);
}
HRESULT NewWindowRequestedArgs::GetDeferral(ICoreWebView2Deferral**) {
  // Returns before touching the out pointer, so the caller's variable keeps its old value.
  return notImplemented("ICoreWebView2NewWindowRequestedEventArgs::GetDeferral");
}
HRESULT NewWindowRequestedArgs::get_WindowFeatures(ICoreWebView2WindowFeatures**) {
  return notImplemented("ICoreWebView2NewWindowRequestedEventArgs::get_WindowFeatures");
}

HRESULT AcceleratorKeyArgs::get_KeyEventKind(COREWEBVIEW2_KEY_EVENT_KIND* kind) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2AcceleratorKeyPressedEventArgs::get_KeyEventKind");
  return give(kind_, kind);
}
HRESULT AcceleratorKeyArgs::get_VirtualKey(UINT* virtualKey) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2AcceleratorKeyPressedEventArgs::get_VirtualKey");
  return give(virtualKey_, virtualKey);
}
// The key message's lParam, built from the same fields as a keyboard message's.
HRESULT AcceleratorKeyArgs::get_KeyEventLParam(INT* lParam) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2AcceleratorKeyPressedEventArgs::get_KeyEventLParam");
  // Masks keep the repeat count in bits 0 to 15 and the scan code in bits 16 to 23, so a larger
  // value cannot spill into the flags. A release with repeat count 1, scan code 0x1E and
  // WasKeyDown set gives 0x1 + 0x1E0000 + 0x40000000 + 0x80000000 = 0xC01E0001.
  const UINT32 bits = (status_.RepeatCount & 0xFFFF) | ((status_.ScanCode & 0xFF) << 16) |
                      (status_.IsExtendedKey ? 1u << 24 : 0) |
                      (status_.IsMenuKeyDown ? 1u << 29 : 0) | (status_.WasKeyDown ? 1u << 30 : 0) |
                      (status_.IsKeyReleased ? 1u << 31 : 0);
  // Bit 31 becomes the sign, so a released key reads as a negative number; the bits are unchanged.
  return give(static_cast<INT>(bits), lParam);
}
HRESULT AcceleratorKeyArgs::get_PhysicalKeyStatus(COREWEBVIEW2_PHYSICAL_KEY_STATUS* status) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2AcceleratorKeyPressedEventArgs::get_PhysicalKeyStatus");
  return give(status_, status);
}
HRESULT AcceleratorKeyArgs::get_Handled(BOOL* handled) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2AcceleratorKeyPressedEventArgs::get_Handled");
  return give(handled_, handled);
}
HRESULT AcceleratorKeyArgs::put_Handled(BOOL handled) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2AcceleratorKeyPressedEventArgs::put_Handled");
  // Kept in the arguments, so handled() can be read once the handlers have returned.
  handled_ = handled;
  return S_OK;
}

}  // namespace standin
