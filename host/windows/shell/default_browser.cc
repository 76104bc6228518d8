/*
 * Opens a web address by giving openInBrowser a starter with two ways of launching: the system's
 * handler for the address, and a browser program given by its path. Both report a failed start as
 * false.
 */
#include "default_browser.h"

#include <windows.h>
// shellapi.h needs the types of windows.h first.
#include <shellapi.h>

#include "menu/browser_opening.h"
#include "support/utf16.h"
#include "window/command_line_argument.h"

namespace morvel::win {
namespace {

class ShellBrowserStarter final : public BrowserStarter {
 public:
  bool openWithDefaultHandler(const std::string& address) override {
    const auto done = reinterpret_cast<INT_PTR>(::ShellExecuteW(
        nullptr, L"open", utf16::fromUtf8(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW's result is a number in the form of a handle: above 32 means success, so 2
    // (file not found) gives false.
    return done > 32;
  }

  bool openWithProgram(const char* program, const std::string& address) override {
    // Not const, because CreateProcessW may write into its command-line buffer.
    std::wstring line = utf16::fromUtf8(quoteCommandLineArgument(program) + " " +
                                        quoteCommandLineArgument(address));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const std::wstring path = utf16::fromUtf8(program);
    if (!::CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
      return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
  }
};

}  // namespace

void openInDefaultBrowser(std::string_view address) {
  ShellBrowserStarter starter;
  openInBrowser(address, starter, kWindowsFallbackBrowsers);
}

}  // namespace morvel::win
