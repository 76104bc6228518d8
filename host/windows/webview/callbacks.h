// The completed handlers and event handlers the shell gives the web view:
// each holds a function that its Invoke calls.
#pragma once

#include <functional>
#include <utility>

#include "com_object.h"
#include "com_ptr.h"
#include "webview2.h"

namespace morvel::win {

// Turns a std::function into a COM object of one handler interface. The Arguments must be exactly
// the parameters of that interface's Invoke, or the override below does not compile:
// ScriptExecuted lists HRESULT and LPCWSTR, so its function takes those two and returns an
// HRESULT.
template <typename Interface, const IID& kInterfaceId, typename... Arguments>
class Callback final : public ComObject<Interface, kInterfaceId> {
 public:
  using Function = std::function<HRESULT(Arguments...)>;

  // A new object starts with a count of one, which adopt takes over without another AddRef. When
  // the returned ComPtr goes, the object lives on only if someone else has taken a reference by
  // then.
  static ComPtr<Interface> make(Function function) {
    return ComPtr<Interface>::adopt(new Callback(std::move(function)));
  }

  // The function's HRESULT goes back to the caller unchanged. Interface pointers among the
  // arguments are passed on without AddRef, so a function that keeps one beyond the call takes its
  // own reference, as ComPtr::retain does. The function must not be empty, since calling an empty
  // std::function throws.
  HRESULT STDMETHODCALLTYPE Invoke(Arguments... arguments) override {
    return function_(arguments...);
  }

 private:
  // Private, so objects come only from make and lie on the heap, as the delete in Release
  // requires.
  explicit Callback(Function function) : function_(std::move(function)) {}

  // Its captures live until the last Release; whatever they refer to must last as long.
  Function function_;
};

using EnvironmentCreated = Callback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                    IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                    HRESULT, ICoreWebView2Environment*>;
using ControllerCreated = Callback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                   IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                   HRESULT, ICoreWebView2Controller*>;
using ScriptExecuted = Callback<ICoreWebView2ExecuteScriptCompletedHandler,
                                IID_ICoreWebView2ExecuteScriptCompletedHandler, HRESULT, LPCWSTR>;
using WebResourceRequested = Callback<ICoreWebView2WebResourceRequestedEventHandler,
                                      IID_ICoreWebView2WebResourceRequestedEventHandler,
                                      ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs*>;
using WebMessageReceived = Callback<ICoreWebView2WebMessageReceivedEventHandler,
                                    IID_ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*,
                                    ICoreWebView2WebMessageReceivedEventArgs*>;
using NavigationStarting = Callback<ICoreWebView2NavigationStartingEventHandler,
                                    IID_ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                                    ICoreWebView2NavigationStartingEventArgs*>;
using NavigationCompleted = Callback<ICoreWebView2NavigationCompletedEventHandler,
                                     IID_ICoreWebView2NavigationCompletedEventHandler,
                                     ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs*>;
using NewWindowRequested = Callback<ICoreWebView2NewWindowRequestedEventHandler,
                                    IID_ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*,
                                    ICoreWebView2NewWindowRequestedEventArgs*>;
using ProcessFailed =
    Callback<ICoreWebView2ProcessFailedEventHandler, IID_ICoreWebView2ProcessFailedEventHandler,
             ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs*>;
using AcceleratorKeyPressed =
    Callback<ICoreWebView2AcceleratorKeyPressedEventHandler,
             IID_ICoreWebView2AcceleratorKeyPressedEventHandler, ICoreWebView2Controller*,
             ICoreWebView2AcceleratorKeyPressedEventArgs*>;

}  // namespace morvel::win
