// The loader's two entry points: the runtime's version, and the
// environment, made as the scenario says.
#include <windows.h>
// After windows.h: WebView2.h needs its types.
#include <WebView2.h>
#include <objbase.h>

#include <string>

#include "com_object.h"
#include "dispatcher.h"
#include "environment.h"
#include "log.h"
#include "scenario.h"
#include "text.h"

namespace standin {
namespace {

// S_OK when the scenario has a runtime, else what the loader answers without one.
HRESULT runtimeState() {
  const std::string& version = scenario().version;
  // The two names differ only in the version query, which answers "null" before coming here. For
  // creating an environment both mean a missing runtime, 0x80070002.
  if (version == "none" || version == "null") return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  if (version == "error") return E_FAIL;
  return S_OK;
}

// Takes the getter as a member pointer so that one function serves the three text options. The
// getter allocates the string and the caller must free it, so the text is copied out first.
nlohmann::json optionText(
    ICoreWebView2EnvironmentOptions* options,
    HRESULT (STDMETHODCALLTYPE ICoreWebView2EnvironmentOptions::*get)(LPWSTR*)) {
  LPWSTR value = nullptr;
  // A failed getter and a null string both become JSON null, which keeps them apart from an option
  // set to an empty string.
  if (FAILED((options->*get)(&value)) || value == nullptr) return nullptr;
  const std::string text = utf8(value);
  ::CoTaskMemFree(value);
  return text;
}

const char* apartment() {
  APTTYPE type;
  APTTYPEQUALIFIER qualifier;
  // The call fails on a thread where COM was not initialised, and the log then says "none".
  if (FAILED(::CoGetApartmentType(&type, &qualifier))) return "none";
  switch (type) {
    case APTTYPE_STA:
    // The main STA is reported by Windows as a type of its own but counts as an STA here.
    case APTTYPE_MAINSTA:
      return "sta";
    case APTTYPE_MTA:
      return "mta";
    default:
      return "other";
  }
}

}  // namespace
}  // namespace standin

using namespace standin;

STDAPI GetAvailableCoreWebView2BrowserVersionString(PCWSTR browserExecutableFolder,
                                                    LPWSTR* versionInfo) {
  // Logged before the arguments are checked, so a call that then fails still leaves a trace.
  record("versionQueried", {{"browserExecutableFolder", logged(browserExecutableFolder)}});
  if (versionInfo == nullptr) return E_POINTER;
  *versionInfo = nullptr;
  // Older loaders answer success without a version when there is no runtime.
  if (scenario().version == "null") return S_OK;
  // The out pointer is already null at this point, so a caller that ignores the error finds no
  // stale version.
  if (const HRESULT state = runtimeState(); FAILED(state)) return state;
  return giveString(wide(scenario().version), versionInfo);
}

STDAPI CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR browserExecutableFolder, PCWSTR userDataFolder,
    ICoreWebView2EnvironmentOptions* environmentOptions,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* environmentCreatedHandler) {
  // Comes first because later needs the window made here, and the calling thread is the one the
  // handler will run on. It happens even if the call goes on to fail.
  makeWebViewThread();
  nlohmann::json fields = {{"browserExecutableFolder", logged(browserExecutableFolder)},
                           {"userDataFolder", logged(userDataFolder)},
                           {"apartment", apartment()},
                           {"options", nullptr}};
  if (environmentOptions != nullptr) {
    // The getter's result is not looked at, so this start value is what gets logged should it fail
    // without writing.
    BOOL singleSignOn = FALSE;
    environmentOptions->get_AllowSingleSignOnUsingOSPrimaryAccount(&singleSignOn);
    fields["options"] = {
        {"additionalBrowserArguments",
         optionText(environmentOptions,
                    &ICoreWebView2EnvironmentOptions::get_AdditionalBrowserArguments)},
        {"language",
         optionText(environmentOptions, &ICoreWebView2EnvironmentOptions::get_Language)},
        {"targetCompatibleBrowserVersion",
         optionText(environmentOptions,
                    &ICoreWebView2EnvironmentOptions::get_TargetCompatibleBrowserVersion)},
        {"allowSingleSignOnUsingOSPrimaryAccount", singleSignOn != FALSE}};
  }
  record("environmentRequested", fields);
  if (environmentCreatedHandler == nullptr) return E_POINTER;
  // Without a runtime the loader fails at once, before any handler runs.
  if (const HRESULT state = runtimeState(); FAILED(state)) return state;

  // The caller may release its handler as soon as this function returns, so a reference is held
  // until the queued task is done.
  Ref<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> completed(
      environmentCreatedHandler);
  later([completed] {
    // This failure reaches the host through the handler after S_OK was returned, unlike a missing
    // runtime, which is the return value itself.
    if (scenario().environmentFails) {
      record("environmentCreated", {{"result", "E_FAIL"}});
      completed->Invoke(E_FAIL, nullptr);
      return;
    }
    // Dropped when the task ends: the environment survives only if the handler took a reference.
    Ref<Environment> environment = Ref<Environment>::adopt(new Environment);
    record("environmentCreated", {{"result", "S_OK"}});
    completed->Invoke(S_OK, environment.get());
  });
  return S_OK;
}
