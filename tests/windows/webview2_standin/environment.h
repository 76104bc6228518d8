// The environment: makes controllers and the responses the shell gives
// resource requests.
#pragma once

#include <windows.h>
// After windows.h: WebView2.h needs its types.
#include <WebView2.h>

#include "com_object.h"

namespace standin {

// Holds no state of its own: what its methods answer comes from the scenario and the arguments.
// The object can therefore be released once a controller exists, as a pending creation captures
// the handler and the parent window, not the environment.
class Environment final : public ComObject<ICoreWebView2Environment, IID_ICoreWebView2Environment> {
 public:
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
      HWND parentWindow,
      ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE
  CreateWebResourceResponse(IStream* content, int statusCode, LPCWSTR reasonPhrase, LPCWSTR headers,
                            ICoreWebView2WebResourceResponse** response) override;
  HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* versionInfo) override;
  // Both methods of this event answer E_NOTIMPL, so a handler is never stored and the token is
  // left unwritten.
  HRESULT STDMETHODCALLTYPE
  add_NewBrowserVersionAvailable(ICoreWebView2NewBrowserVersionAvailableEventHandler* handler,
                                 EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_NewBrowserVersionAvailable(EventRegistrationToken token) override;
};

}  // namespace standin
