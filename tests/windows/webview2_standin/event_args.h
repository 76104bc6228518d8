// The arguments of the events the stand-in raises, and the deferral some of
// them hand out.
#pragma once

#include <windows.h>
// After windows.h: WebView2.h needs its types.
#include <WebView2.h>

#include <functional>
#include <optional>
#include <string>

#include "com_object.h"
#include "web_resource.h"

namespace standin {

// Completed once, on the web view's thread; `onComplete` runs from the
// message loop afterwards, as WebView2 resumes a deferred event later.
class Deferral final : public ComObject<ICoreWebView2Deferral, IID_ICoreWebView2Deferral> {
 public:
  // The callback must not be empty, as Complete would take an empty one for a deferral already
  // completed.
  explicit Deferral(std::function<void()> onComplete) : onComplete_(std::move(onComplete)) {}
  HRESULT STDMETHODCALLTYPE Complete() override;

 private:
  // Full until the first Complete, empty from then on.
  std::function<void()> onComplete_;
};

// Takes a request to the handlers and brings the response back. Once they have returned,
// deferred() tells whether response() can be read straight away or whether the answer is to be
// awaited: in that case the callback runs from the message loop after the deferral's Complete.
class WebResourceRequestedArgs final
    : public ComObject<ICoreWebView2WebResourceRequestedEventArgs,
                       IID_ICoreWebView2WebResourceRequestedEventArgs> {
 public:
  WebResourceRequestedArgs(Ref<Request> request, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context,
                           std::function<void()> onDeferralComplete)
      : request_(std::move(request)),
        context_(context),
        onDeferralComplete_(std::move(onDeferralComplete)) {}

  bool deferred() const { return deferred_; }
  // Borrowed from response_, without a new reference: a later put_Response can replace the object
  // behind it, so a caller that keeps it needs its own Ref.
  Response* response() const { return response_.get(); }

  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) override;
  HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse** response) override;
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* response) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;
  HRESULT STDMETHODCALLTYPE
  get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) override;

 private:
  Ref<Request> request_;
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT context_;
  // Moved into the Deferral by GetDeferral. Without a deferral it is never called from here, so
  // the code raising the event has to finish the request itself.
  std::function<void()> onDeferralComplete_;
  Ref<Response> response_;
  // Set by GetDeferral, and the guard against moving the callback out twice.
  bool deferred_ = false;
};

// A message posted by the page: a string, or any other JSON value.
class WebMessageArgs final : public ComObject<ICoreWebView2WebMessageReceivedEventArgs,
                                              IID_ICoreWebView2WebMessageReceivedEventArgs> {
 public:
  // The two forms are passed separately and not checked against each other. For the posted string
  // hi, json would be "hi" with its quotes and text the bare hi; for the number 5, json is 5 and
  // text is empty of any value.
  WebMessageArgs(std::wstring source, std::wstring json, std::optional<std::wstring> text)
      : source_(std::move(source)), json_(std::move(json)), text_(std::move(text)) {}

  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* value) override;

 private:
  std::wstring source_, json_;
  // No value means the message was not a string, which differs from a string of length zero.
  std::optional<std::wstring> text_;
};

// The one navigation event here whose handlers can change the outcome: they put a cancel flag, and
// cancelled() gives it to the code that raised the event.
class NavigationStartingArgs final
    : public ComObject<ICoreWebView2NavigationStartingEventArgs,
                       IID_ICoreWebView2NavigationStartingEventArgs> {
 public:
  NavigationStartingArgs(std::wstring uri, bool userInitiated, UINT64 id);
  // BOOL is an int, so any nonzero value a host puts counts as a cancel, not just TRUE.
  bool cancelled() const { return cancel_ != FALSE; }

  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* isUserInitiated) override;
  HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* isRedirected) override;
  HRESULT STDMETHODCALLTYPE get_RequestHeaders(ICoreWebView2HttpRequestHeaders** headers) override;
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) override;
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) override;
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigationId) override;

 private:
  std::wstring uri_;
  BOOL userInitiated_;
  UINT64 id_;
  BOOL cancel_ = FALSE;
  // Counted, so headers a handler has fetched can outlive these arguments.
  Ref<RequestHeaders> headers_;
};

// Reports a finished navigation. Its fields are fixed at construction and it has no setters, so
// each handler sees the same result.
class NavigationCompletedArgs final
    : public ComObject<ICoreWebView2NavigationCompletedEventArgs,
                       IID_ICoreWebView2NavigationCompletedEventArgs> {
 public:
  // Success and status are stored as given, with no check that they agree; the caller must pass a
  // matching pair.
  NavigationCompletedArgs(bool success, COREWEBVIEW2_WEB_ERROR_STATUS status, UINT64 id)
      : success_(success ? TRUE : FALSE), status_(status), id_(id) {}

  HRESULT STDMETHODCALLTYPE get_IsSuccess(BOOL* isSuccess) override;
  HRESULT STDMETHODCALLTYPE get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* status) override;
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigationId) override;

 private:
  BOOL success_;
  COREWEBVIEW2_WEB_ERROR_STATUS status_;
  UINT64 id_;
};

// Carries one fixed value and takes nothing back from the handlers.
class ProcessFailedArgs final : public ComObject<ICoreWebView2ProcessFailedEventArgs,
                                                 IID_ICoreWebView2ProcessFailedEventArgs> {
 public:
  explicit ProcessFailedArgs(COREWEBVIEW2_PROCESS_FAILED_KIND kind) : kind_(kind) {}
  HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* kind) override;

 private:
  COREWEBVIEW2_PROCESS_FAILED_KIND kind_;
};

// Collects two independent answers from the handlers: whether the request was handled, and whether
// a window was supplied for it. Putting a window does not set the handled flag, so the code that
// raised the event has to look at both.
class NewWindowRequestedArgs final
    : public ComObject<ICoreWebView2NewWindowRequestedEventArgs,
                       IID_ICoreWebView2NewWindowRequestedEventArgs> {
 public:
  NewWindowRequestedArgs(std::wstring uri, bool userInitiated)
      : uri_(std::move(uri)), userInitiated_(userInitiated ? TRUE : FALSE) {}
  bool handled() const { return handled_ != FALSE; }
  bool newWindowGiven() const { return newWindow_ != nullptr; }

  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2* newWindow) override;
  HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2** newWindow) override;
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) override;
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) override;
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* isUserInitiated) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;
  HRESULT STDMETHODCALLTYPE get_WindowFeatures(ICoreWebView2WindowFeatures** value) override;

 private:
  std::wstring uri_;
  BOOL userInitiated_;
  // Starts as FALSE, so a request that no handler touches reads as not handled.
  BOOL handled_ = FALSE;
  ICoreWebView2* newWindow_ = nullptr;  // only whether one was given matters
};

// Describes one key event in two forms, the separate status fields and the packed lParam. Both
// come from status_, so they cannot disagree.
class AcceleratorKeyArgs final : public ComObject<ICoreWebView2AcceleratorKeyPressedEventArgs,
                                                  IID_ICoreWebView2AcceleratorKeyPressedEventArgs> {
 public:
  // The status is copied, so the caller's structure may go away while a handler still holds the
  // arguments.
  AcceleratorKeyArgs(COREWEBVIEW2_KEY_EVENT_KIND kind, UINT virtualKey,
                     COREWEBVIEW2_PHYSICAL_KEY_STATUS status)
      : kind_(kind), virtualKey_(virtualKey), status_(status) {}
  bool handled() const { return handled_ != FALSE; }

  HRESULT STDMETHODCALLTYPE get_KeyEventKind(COREWEBVIEW2_KEY_EVENT_KIND* kind) override;
  HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT* virtualKey) override;
  HRESULT STDMETHODCALLTYPE get_KeyEventLParam(INT* lParam) override;
  HRESULT STDMETHODCALLTYPE
  get_PhysicalKeyStatus(COREWEBVIEW2_PHYSICAL_KEY_STATUS* status) override;
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) override;
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) override;

 private:
  COREWEBVIEW2_KEY_EVENT_KIND kind_;
  UINT virtualKey_;
  COREWEBVIEW2_PHYSICAL_KEY_STATUS status_;
  // Stays FALSE unless a handler puts another value; with several handlers the last put counts.
  BOOL handled_ = FALSE;
};

}  // namespace standin
