// The web view's settings, with WebView2's defaults (everything on), each
// change recorded as {"event": "setting", "name", "value"}.
#pragma once

#include <windows.h>
// After windows.h: WebView2.h needs its types.
#include <WebView2.h>

#include <string>
#include <string_view>

#include "com_object.h"

namespace standin {

class Settings final : public ComObject<ICoreWebView2Settings6, IID_ICoreWebView2Settings,
                                        IID_ICoreWebView2Settings2, IID_ICoreWebView2Settings3,
                                        IID_ICoreWebView2Settings4, IID_ICoreWebView2Settings5,
                                        IID_ICoreWebView2Settings6> {
 public:
  // What the browser sends when nobody changed it.
  static constexpr std::wstring_view kDefaultUserAgent =
      L"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
      L"Chrome/120.0.0.0 Safari/537.36 Edg/120.0.0.0";

  const std::wstring& userAgent() const { return userAgent_; }

  // The overrides can stand in any order here, since the interface fixes their places in the
  // vtable.
  HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_AreDefaultScriptDialogsEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_UserAgent(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_UserAgent(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_AreBrowserAcceleratorKeysEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsPasswordAutosaveEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsPasswordAutosaveEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsGeneralAutofillEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsGeneralAutofillEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsPinchZoomEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsPinchZoomEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsSwipeNavigationEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsSwipeNavigationEnabled(BOOL value) override;

 private:
  // The values a host sees before it changes anything. Password autosave starts off and the other
  // flags on, so a host that wants it has to ask for it. They are BOOL and not bool so that a
  // getter hands back exactly what was put.
  BOOL script_ = TRUE, webMessage_ = TRUE, scriptDialogs_ = TRUE, statusBar_ = TRUE,
       devTools_ = TRUE, contextMenus_ = TRUE, hostObjects_ = TRUE, zoomControl_ = TRUE,
       errorPage_ = TRUE, acceleratorKeys_ = TRUE, passwordAutosave_ = FALSE,
       generalAutofill_ = TRUE, pinchZoom_ = TRUE, swipeNavigation_ = TRUE;
  // Braces, because a wstring is not made from a string_view implicitly.
  std::wstring userAgent_{kDefaultUserAgent};
};

}  // namespace standin
