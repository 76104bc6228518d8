/*
 * Fetches Microsoft's WebView2 installer, runs it to its end and hands back its exit status. The
 * steps block the calling thread one after another: the download finishes before the process
 * starts, and the file is removed once the process has ended or could not be started.
 */
#include "bootstrapper.h"

#include <windows.h>
// urlmon.h needs the types of windows.h first.
#include <urlmon.h>

#include <string>

#include "hresult_text.h"
#include "support/utf16.h"

#ifndef MORVEL_WEBVIEW2_BOOTSTRAPPER_URL
#error "the build names the bootstrapper's download link"
#endif

namespace morvel::win {
namespace {

constexpr const char* kBootstrapperUrl = MORVEL_WEBVIEW2_BOOTSTRAPPER_URL;
constexpr const wchar_t* kBootstrapperFile = L"MicrosoftEdgeWebview2Setup.exe";

std::wstring temporaryFolder() {
  // GetTempPathW returns at most MAX_PATH + 1 characters, and its path ends in a backslash, so a
  // file name can follow directly.
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  return std::wstring(folder, length);
}

}  // namespace

Result<unsigned long> runBootstrapper() {
  const std::wstring path = temporaryFolder() + kBootstrapperFile;
  DeleteFileW(path.c_str());  // a file of that name is replaced
  const HRESULT downloaded = URLDownloadToFileW(nullptr, utf16::fromUtf8(kBootstrapperUrl).c_str(),
                                                path.c_str(), 0, nullptr);
  if (FAILED(downloaded)) {
    return Error{"cannot download the WebView2 bootstrapper: " + hresultText(downloaded)};
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Quoted, because the folder may hold blanks; a string of its own, because CreateProcessW may
  // write into the command line.
  std::wstring commandLine = L"\"" + path + L"\"";
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    // The text is taken before DeleteFileW, which can overwrite the last error.
    Error failure{"cannot start the WebView2 bootstrapper: " + lastErrorText()};
    DeleteFileW(path.c_str());
    return failure;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  // A status that cannot be read counts as 1, a failure.
  if (!GetExitCodeProcess(process.hProcess, &status)) status = 1;
  CloseHandle(process.hProcess);
  DeleteFileW(path.c_str());
  return static_cast<unsigned long>(status);
}

}  // namespace morvel::win
