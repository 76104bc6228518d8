/*
 * Answers the shell's requests for a controller, a response object and the version, steered by the
 * scenario. Controller creation returns at once and reports through the handler from a later turn
 * of the message loop, while the other two answer inside the call. Calls for these three from
 * another thread are refused first.
 */
#include "environment.h"

#include "controller.h"
#include "dispatcher.h"
#include "log.h"
#include "play.h"
#include "scenario.h"
#include "text.h"
#include "web_resource.h"

namespace standin {

HRESULT Environment::CreateCoreWebView2Controller(
    HWND parentWindow, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Environment::CreateCoreWebView2Controller");
  if (handler == nullptr) return E_POINTER;
  // Whether the parent is a real window is only logged; a bad handle does not stop the creation.
  record("controllerRequested", {{"parentIsWindow", ::IsWindow(parentWindow) != FALSE}});
  Ref<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> completed(handler);
  // The captured Ref keeps the handler alive after the caller has released it.
  later([completed, parentWindow] {
    if (scenario().controllerFails) {
      record("controllerCreated", {{"result", "E_FAIL"}});
      completed->Invoke(E_FAIL, nullptr);
      return;
    }
    Ref<Controller> controller = Ref<Controller>::adopt(new Controller(parentWindow));
    // Set before the handler is invoked, as the host may start navigating there. The pointer is
    // raw because the controller owns the view that holds this callback; a captured Ref would be a
    // cycle.
    controller->webView().onPageScriptsRun = [raw = controller.get()] {
      startPlay(Ref<Controller>(raw));
    };
    record("controllerCreated", {{"result", "S_OK"}});
    completed->Invoke(S_OK, controller.get());
  });
  return S_OK;
}

HRESULT Environment::CreateWebResourceResponse(IStream* content, int statusCode,
                                               LPCWSTR reasonPhrase, LPCWSTR headers,
                                               ICoreWebView2WebResourceResponse** response) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Environment::CreateWebResourceResponse");
  if (response == nullptr) return E_POINTER;
  *response = new Response(content, statusCode, reasonPhrase == nullptr ? L"" : reasonPhrase,
                           headers == nullptr ? L"" : headers);
  return S_OK;
}

HRESULT Environment::get_BrowserVersionString(LPWSTR* versionInfo) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2Environment::get_BrowserVersionString");
  return giveString(wide(scenario().version), versionInfo);
}

HRESULT Environment::add_NewBrowserVersionAvailable(
    ICoreWebView2NewBrowserVersionAvailableEventHandler*, EventRegistrationToken*) {
  return notImplemented("add_NewBrowserVersionAvailable");
}
HRESULT Environment::remove_NewBrowserVersionAvailable(EventRegistrationToken) {
  return notImplemented("remove_NewBrowserVersionAvailable");
}

}  // namespace standin
