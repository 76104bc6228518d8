// The controller: where the web view sits in the shell's window, whether it
// shows and holds the focus, its background, and the accelerator keys the
// page does not take.
#pragma once

#include <windows.h>
// After windows.h: WebView2.h needs its types.
#include <WebView2.h>

#include "com_object.h"
#include "event_handlers.h"
#include "web_view.h"

namespace standin {

// Both interface ids are named in the base because ICoreWebView2Controller2 extends
// ICoreWebView2Controller: a host may hold the object through either one. The setters and getters
// share the plain fields below, and the reference count of the COM base decides the object's
// lifetime.
class Controller final : public ComObject<ICoreWebView2Controller2, IID_ICoreWebView2Controller,
                                          IID_ICoreWebView2Controller2> {
 public:
  explicit Controller(HWND parent);
  // Lends the view without adding a reference, so the result must not outlive the controller
  // unless the caller takes a Ref of its own.
  WebView& webView() { return *webView_.get(); }

  // A key pressed in the page that WebView2 offers to the host first;
  // returns whether a handler took it.
  bool pressAccelerator(COREWEBVIEW2_KEY_EVENT_KIND kind, UINT virtualKey,
                        const COREWEBVIEW2_PHYSICAL_KEY_STATUS& status);

  HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* isVisible) override;
  HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL isVisible) override;
  HRESULT STDMETHODCALLTYPE get_Bounds(RECT* bounds) override;
  HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) override;
  HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* zoomFactor) override;
  HRESULT STDMETHODCALLTYPE put_ZoomFactor(double zoomFactor) override;
  HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(
      ICoreWebView2ZoomFactorChangedEventHandler* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT bounds, double zoomFactor) override;
  HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) override;
  HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(
      ICoreWebView2MoveFocusRequestedEventHandler* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_GotFocus(ICoreWebView2FocusChangedEventHandler* handler,
                                         EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_GotFocus(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_LostFocus(ICoreWebView2FocusChangedEventHandler* handler,
                                          EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_LostFocus(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE
  add_AcceleratorKeyPressed(ICoreWebView2AcceleratorKeyPressedEventHandler* handler,
                            EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_AcceleratorKeyPressed(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* parentWindow) override;
  HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND parentWindow) override;
  HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() override;
  // Closing and releasing are separate steps in COM: the object stays allocated while the host
  // still holds references, which is why closed_ exists as a flag.
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** coreWebView2) override;
  HRESULT STDMETHODCALLTYPE get_DefaultBackgroundColor(COREWEBVIEW2_COLOR* value) override;
  HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(COREWEBVIEW2_COLOR value) override;

 private:
  // A plain handle, not a counted reference. The class declares no destructor, so releasing the
  // controller leaves this window alone.
  HWND parent_;
  // Keeps the view alive as long as the controller. A counted reference from the view back to the
  // controller would form a cycle that neither release could end.
  Ref<WebView> webView_;
  // Held as BOOL rather than bool because that is the type get_IsVisible hands out.
  BOOL visible_ = TRUE;
  // Starts as 0,0,0,0, an area of no size.
  RECT bounds_{};
  // A factor, not a percentage: 1.0 is the natural size and 1.5 would be 150 percent.
  double zoom_ = 1.0;
  bool closed_ = false;
  // The fields run A, R, G, B, so this is opaque white; a first value of 0 would be fully
  // transparent.
  COREWEBVIEW2_COLOR background_{255, 255, 255, 255};
  // The one handler list in this class. The zoom, move-focus and got or lost focus events have no
  // list here to hold their handlers.
  EventHandlers<ICoreWebView2AcceleratorKeyPressedEventHandler> acceleratorKeyPressed_;
};

}  // namespace standin
