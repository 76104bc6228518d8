/*
 * Holds the state a host sets on its WebView2 controller (visibility, bounds, zoom, parent window,
 * background colour) in plain fields and gives it back on request, without showing anything.
 * Setters write a record to the log and then store the value, so the log tells in order what the
 * host did. Accelerator key handlers are kept in an event, which pressAccelerator raises. The web
 * view is made together with the controller and handed out until Close. The other events are
 * answered through notImplemented.
 */
#include "controller.h"

#include "dispatcher.h"
#include "event_args.h"
#include "log.h"

namespace standin {
namespace {

// Gives an object with named sides rather than an array, so that SetBoundsAndZoomFactor can add
// its own field to it.
nlohmann::json rectJson(const RECT& r) {
  return {{"left", r.left}, {"top", r.top}, {"right", r.right}, {"bottom", r.bottom}};
}

// The switch has no default; a value outside the three cases, which a caller can pass by a cast,
// falls through to "unknown".
const char* focusReason(COREWEBVIEW2_MOVE_FOCUS_REASON reason) {
  switch (reason) {
    case COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC:
      return "programmatic";
    case COREWEBVIEW2_MOVE_FOCUS_REASON_NEXT:
      return "next";
    case COREWEBVIEW2_MOVE_FOCUS_REASON_PREVIOUS:
      return "previous";
  }
  return "unknown";
}

}  // namespace

// adopt takes over the reference the new object starts with. The constructor of Ref would add a
// second one, and the web view would never be destroyed.
Controller::Controller(HWND parent) : parent_(parent), webView_(Ref<WebView>::adopt(new WebView)) {}

// Builds the event arguments, raises the event and reads back whether the key was marked as
// handled. The local Ref keeps the arguments alive past raise, so handled() can still be read even
// if a handler has released its own references.
bool Controller::pressAccelerator(COREWEBVIEW2_KEY_EVENT_KIND kind, UINT virtualKey,
                                  const COREWEBVIEW2_PHYSICAL_KEY_STATUS& status) {
  Ref<AcceleratorKeyArgs> args =
      Ref<AcceleratorKeyArgs>::adopt(new AcceleratorKeyArgs(kind, virtualKey, status));
  // The sender is passed as the base interface, the type that handlers of this event receive.
  acceleratorKeyPressed_.raise(static_cast<ICoreWebView2Controller*>(this), args.get());
  return args->handled();
}

HRESULT Controller::get_IsVisible(BOOL* isVisible) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::get_IsVisible");
  // The getters refuse a null out pointer before writing through it, and they leave no record in
  // the log.
  if (isVisible == nullptr) return E_POINTER;
  *isVisible = visible_;
  return S_OK;
}
HRESULT Controller::put_IsVisible(BOOL isVisible) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::put_IsVisible");
  // A BOOL may hold any non-zero number for true; the comparison makes the log show a plain true
  // or false, so 2 is recorded as true.
  record("visible", {{"value", isVisible != FALSE}});
  visible_ = isVisible;
  return S_OK;
}
HRESULT Controller::get_Bounds(RECT* bounds) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::get_Bounds");
  if (bounds == nullptr) return E_POINTER;
  *bounds = bounds_;
  return S_OK;
}
HRESULT Controller::put_Bounds(RECT bounds) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::put_Bounds");
  // The rectangle is recorded and stored exactly as given; an empty or inverted one is neither
  // refused nor corrected.
  record("bounds", rectJson(bounds));
  bounds_ = bounds;
  return S_OK;
}
HRESULT Controller::get_ZoomFactor(double* zoomFactor) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::get_ZoomFactor");
  if (zoomFactor == nullptr) return E_POINTER;
  *zoomFactor = zoom_;
  return S_OK;
}
HRESULT Controller::put_ZoomFactor(double zoomFactor) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::put_ZoomFactor");
  record("zoomFactor", {{"value", zoomFactor}});
  zoom_ = zoomFactor;
  return S_OK;
}
HRESULT Controller::add_ZoomFactorChanged(ICoreWebView2ZoomFactorChangedEventHandler*,
                                          EventRegistrationToken*) {
  // No handler is kept and the token is left unwritten, so a host must look at the result before
  // it uses the token.
  return notImplemented("add_ZoomFactorChanged");
}
HRESULT Controller::remove_ZoomFactorChanged(EventRegistrationToken) {
  return notImplemented("remove_ZoomFactorChanged");
}
// Leaves one "bounds" record with the zoom as a fifth field, not a "bounds" and a "zoomFactor"
// record. Whoever searches the log for zoom changes has to look at both kinds.
HRESULT Controller::SetBoundsAndZoomFactor(RECT bounds, double zoomFactor) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::SetBoundsAndZoomFactor");
  nlohmann::json fields = rectJson(bounds);
  fields["zoomFactor"] = zoomFactor;
  record("bounds", fields);
  bounds_ = bounds;
  zoom_ = zoomFactor;
  return S_OK;
}
// Only the request is logged; the keyboard focus stays where it is.
HRESULT Controller::MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::MoveFocus");
  record("focus", {{"reason", focusReason(reason)}});
  return S_OK;
}
HRESULT Controller::add_MoveFocusRequested(ICoreWebView2MoveFocusRequestedEventHandler*,
                                           EventRegistrationToken*) {
  return notImplemented("add_MoveFocusRequested");
}
HRESULT Controller::remove_MoveFocusRequested(EventRegistrationToken) {
  return notImplemented("remove_MoveFocusRequested");
}
HRESULT Controller::add_GotFocus(ICoreWebView2FocusChangedEventHandler*, EventRegistrationToken*) {
  return notImplemented("add_GotFocus");
}
HRESULT Controller::remove_GotFocus(EventRegistrationToken) {
  return notImplemented("remove_GotFocus");
}
HRESULT Controller::add_LostFocus(ICoreWebView2FocusChangedEventHandler*, EventRegistrationToken*) {
  return notImplemented("add_LostFocus");
}
HRESULT Controller::remove_LostFocus(EventRegistrationToken) {
  return notImplemented("remove_LostFocus");
}
HRESULT Controller::add_AcceleratorKeyPressed(
    ICoreWebView2AcceleratorKeyPressedEventHandler* handler, EventRegistrationToken* token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::add_AcceleratorKeyPressed");
  // Recorded before the handler is added, so the entry shows the attempt and not its success.
  record("handlerAdded", {{"handler", "AcceleratorKeyPressed"}});
  return acceleratorKeyPressed_.add(handler, token);
}
HRESULT Controller::remove_AcceleratorKeyPressed(EventRegistrationToken token) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::remove_AcceleratorKeyPressed");
  // Removing a handler leaves no record here, unlike adding one.
  return acceleratorKeyPressed_.remove(token);
}
HRESULT Controller::get_ParentWindow(HWND* parentWindow) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::get_ParentWindow");
  if (parentWindow == nullptr) return E_POINTER;
  *parentWindow = parent_;
  return S_OK;
}
HRESULT Controller::put_ParentWindow(HWND parentWindow) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::put_ParentWindow");
  // JSON has no pointer type, so the handle is logged as an integer wide enough to hold it.
  record("parentWindow", {{"window", reinterpret_cast<uintptr_t>(parentWindow)}});
  parent_ = parentWindow;
  return S_OK;
}
HRESULT Controller::NotifyParentWindowPositionChanged() {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::NotifyParentWindowPositionChanged");
  record("parentWindowPositionChanged");
  return S_OK;
}
// Only sets a flag, which get_CoreWebView2 checks; webView_ keeps its reference. The setters do
// not look at the flag, so calls after closing are still recorded and stored. Closing twice
// succeeds and leaves two records.
HRESULT Controller::Close() {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::Close");
  record("closed");
  closed_ = true;
  return S_OK;
}
HRESULT Controller::get_CoreWebView2(ICoreWebView2** coreWebView2) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::get_CoreWebView2");
  if (coreWebView2 == nullptr) return E_POINTER;
  // A closed controller has no web view any more.
  if (closed_) {
    *coreWebView2 = nullptr;
    // The out pointer has been cleared by now, so a host that ignores the error finds null instead
    // of a stale pointer.
    return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
  }
  // give adds a reference for the caller, who has to release it; the controller keeps its own.
  return webView_.give(coreWebView2);
}
HRESULT Controller::get_DefaultBackgroundColor(COREWEBVIEW2_COLOR* value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::get_DefaultBackgroundColor");
  if (value == nullptr) return E_POINTER;
  *value = background_;
  return S_OK;
}
HRESULT Controller::put_DefaultBackgroundColor(COREWEBVIEW2_COLOR value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Controller::put_DefaultBackgroundColor");
  // The channels are bytes, and nlohmann::json stores them as numbers from 0 to 255, not as
  // characters.
  record("backgroundColor", {{"a", value.A}, {"r", value.R}, {"g", value.G}, {"b", value.B}});
  background_ = value;
  return S_OK;
}

}  // namespace standin
