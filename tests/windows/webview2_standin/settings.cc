/*
 * Keeps the web view's settings and logs the changes to them. Getters go through getFlag() and
 * setters through putFlag(), which share the null check and the log format; the user agent, being
 * a string, does the same work by itself. The flags are stored and handed back, and nothing in
 * this code acts on them. Setters begin with the web view thread macro, ahead of the log entry and
 * the change, while getters do without it.
 */
#include "settings.h"

#include "dispatcher.h"
#include "log.h"
#include "text.h"

namespace standin {
namespace {

// Copies a flag out to the caller, or answers E_POINTER when there is nowhere to put it.
HRESULT getFlag(BOOL flag, BOOL* value) {
  if (value == nullptr) return E_POINTER;
  *value = flag;
  return S_OK;
}

// Logs the change and then stores it through the reference to the member. A value equal to the
// present one is logged too, so the log shows each call that got this far and not just real
// changes.
HRESULT putFlag(std::string_view name, BOOL& flag, BOOL value) {
  // The comparison makes a JSON boolean of the BOOL: 5 is logged as true, though the flag itself
  // keeps the 5.
  record("setting", {{"name", name}, {"value", value != FALSE}});
  flag = value;
  return S_OK;
}

}  // namespace

HRESULT Settings::get_IsScriptEnabled(BOOL* value) { return getFlag(script_, value); }
// The pattern for the flag setters below: the name passed to putFlag() is the property's name
// without put_, and it is what a reader of the log has to look for. Name and member must be
// changed together, as nothing ties one to the other.
HRESULT Settings::put_IsScriptEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_IsScriptEnabled");
  return putFlag("IsScriptEnabled", script_, value);
}
HRESULT Settings::get_IsWebMessageEnabled(BOOL* value) { return getFlag(webMessage_, value); }
HRESULT Settings::put_IsWebMessageEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_IsWebMessageEnabled");
  return putFlag("IsWebMessageEnabled", webMessage_, value);
}
HRESULT Settings::get_AreDefaultScriptDialogsEnabled(BOOL* value) {
  return getFlag(scriptDialogs_, value);
}
HRESULT Settings::put_AreDefaultScriptDialogsEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_AreDefaultScriptDialogsEnabled");
  return putFlag("AreDefaultScriptDialogsEnabled", scriptDialogs_, value);
}
HRESULT Settings::get_IsStatusBarEnabled(BOOL* value) { return getFlag(statusBar_, value); }
HRESULT Settings::put_IsStatusBarEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_IsStatusBarEnabled");
  return putFlag("IsStatusBarEnabled", statusBar_, value);
}
HRESULT Settings::get_AreDevToolsEnabled(BOOL* value) { return getFlag(devTools_, value); }
HRESULT Settings::put_AreDevToolsEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_AreDevToolsEnabled");
  return putFlag("AreDevToolsEnabled", devTools_, value);
}
HRESULT Settings::get_AreDefaultContextMenusEnabled(BOOL* value) {
  return getFlag(contextMenus_, value);
}
HRESULT Settings::put_AreDefaultContextMenusEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_AreDefaultContextMenusEnabled");
  return putFlag("AreDefaultContextMenusEnabled", contextMenus_, value);
}
HRESULT Settings::get_AreHostObjectsAllowed(BOOL* value) { return getFlag(hostObjects_, value); }
HRESULT Settings::put_AreHostObjectsAllowed(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_AreHostObjectsAllowed");
  return putFlag("AreHostObjectsAllowed", hostObjects_, value);
}
HRESULT Settings::get_IsZoomControlEnabled(BOOL* value) { return getFlag(zoomControl_, value); }
HRESULT Settings::put_IsZoomControlEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_IsZoomControlEnabled");
  return putFlag("IsZoomControlEnabled", zoomControl_, value);
}
HRESULT Settings::get_IsBuiltInErrorPageEnabled(BOOL* value) { return getFlag(errorPage_, value); }
HRESULT Settings::put_IsBuiltInErrorPageEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_IsBuiltInErrorPageEnabled");
  return putFlag("IsBuiltInErrorPageEnabled", errorPage_, value);
}
HRESULT Settings::get_AreBrowserAcceleratorKeysEnabled(BOOL* value) {
  return getFlag(acceleratorKeys_, value);
}
HRESULT Settings::put_AreBrowserAcceleratorKeysEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_AreBrowserAcceleratorKeysEnabled");
  return putFlag("AreBrowserAcceleratorKeysEnabled", acceleratorKeys_, value);
}
// The one flag that reads FALSE until the host sets it.
HRESULT Settings::get_IsPasswordAutosaveEnabled(BOOL* value) {
  return getFlag(passwordAutosave_, value);
}
HRESULT Settings::put_IsPasswordAutosaveEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_IsPasswordAutosaveEnabled");
  return putFlag("IsPasswordAutosaveEnabled", passwordAutosave_, value);
}
HRESULT Settings::get_IsGeneralAutofillEnabled(BOOL* value) {
  return getFlag(generalAutofill_, value);
}
HRESULT Settings::put_IsGeneralAutofillEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_IsGeneralAutofillEnabled");
  return putFlag("IsGeneralAutofillEnabled", generalAutofill_, value);
}
HRESULT Settings::get_IsPinchZoomEnabled(BOOL* value) { return getFlag(pinchZoom_, value); }
HRESULT Settings::put_IsPinchZoomEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_IsPinchZoomEnabled");
  return putFlag("IsPinchZoomEnabled", pinchZoom_, value);
}
HRESULT Settings::get_IsSwipeNavigationEnabled(BOOL* value) {
  return getFlag(swipeNavigation_, value);
}
HRESULT Settings::put_IsSwipeNavigationEnabled(BOOL value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_IsSwipeNavigationEnabled");
  return putFlag("IsSwipeNavigationEnabled", swipeNavigation_, value);
}

// The caller gets its own copy and must free it with CoTaskMemFree.
HRESULT Settings::get_UserAgent(LPWSTR* value) { return giveString(userAgent_, value); }
// Replaces the user agent as a whole. An empty string is accepted and stored as such.
HRESULT Settings::put_UserAgent(LPCWSTR value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Settings::put_UserAgent");
  // Refused before anything is recorded, so a null leaves neither a log entry nor a change.
  if (value == nullptr) return E_INVALIDARG;
  record("setting", {{"name", "UserAgent"}, {"value", utf8(value)}});
  // The text is copied, so the host may release its buffer after the call.
  userAgent_ = value;
  return S_OK;
}

}  // namespace standin
