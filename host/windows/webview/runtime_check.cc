/*
 * Decides at start-up whether the installed WebView2 runtime will do. The loader is asked for the
 * version, the version is compared with the minimum, and a missing or older one leads to a message
 * box and then to the bootstrapper. Failures travel up as an Error, while an absent runtime is a
 * successful answer that holds nullopt.
 */
#include "runtime_check.h"

#include <optional>
#include <string>

#include "bootstrapper.h"
#include "cotask_string.h"
#include "hresult_text.h"
#include "support/dotted_version.h"
#include "support/utf16.h"
#include "webview2_loader.h"

namespace morvel::win {
namespace {

constexpr const wchar_t* kMissingText =
    L"The WebView2 runtime is required. Press Ok to download and install. Note: The installer "
    L"will download silently so please wait.";
constexpr const wchar_t* kOutdatedText =
    L"The WebView2 runtime needs updating. Press Ok to download and install. Note: The installer "
    L"will download silently so please wait.";

// The installed version, nullopt when none is installed.
Result<std::optional<std::string>> installedVersion() {
  const Result<WebView2Loader>& loader = webView2Loader();
  if (!loader.ok()) return loader.error();
  CoTaskString version;
  // A null browser folder asks about the runtime installed on the machine, not one shipped in a
  // folder.
  const HRESULT result = loader.value().availableBrowserVersion(nullptr, version.put());
  // No runtime: the loader says the file is not found, and a null version
  // means the same.
  if (result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) return std::optional<std::string>();
  if (FAILED(result)) return Error{hresultText(result)};
  if (version.empty()) return std::optional<std::string>();
  return std::optional<std::string>(utf16::toUtf8(version.view()));
}

void showError(const std::string& text) {
  MessageBoxW(nullptr, utf16::fromUtf8(text).c_str(), L"Error", MB_OK | MB_ICONERROR);
}

}  // namespace

Status ensureWebView2Runtime() {
  const Result<std::optional<std::string>> version = installedVersion();
  if (!version.ok()) return version.error();
  if (version.value() && isVersionAtLeast(*version.value(), kMinimumRuntimeVersion)) return {};

  const wchar_t* text = version.value() ? kOutdatedText : kMissingText;
  // Closing the box counts as declining too.
  if (MessageBoxW(nullptr, text, L"Missing Requirements", MB_OKCANCEL) != IDOK) {
    return Error{"WebView2 runtime not installed"};
  }
  const Result<unsigned long> installed = runBootstrapper();
  if (!installed.ok()) {
    showError(installed.error().message);
    return installed.error();
  }
  if (installed.value() != 0)
    showError("The runtime failed to install correctly. Please try again.");
  return {};
}

}  // namespace morvel::win
