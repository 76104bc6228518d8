// MorvelMarkdown on Windows: the entry takes the document path from the
// command line as the system split it, creates the App and runs the Win32
// shell.
#include <windows.h>
// shellapi.h needs the types of windows.h first.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "app/application_menu.h"
#include "app/application_settings.h"
#include "app/asset_handler.h"
#include "app/page_recovery.h"
#include "app/published_operations.h"
#include "bridge/bridge.h"
#include "embedded_page.h"
#include "read_directory_changes_watcher.h"
#include "run_shell.h"
#include "support/utf16.h"

namespace {

// The first argument after the program's own path, exactly as
// CommandLineToArgvW splits the command line, in UTF-8; empty without one.
// Further arguments are ignored, and one that looks like an option is a path.
std::string firstArgument() {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr) return {};
  std::string first = count > 1 ? morvel::utf16::toUtf8(arguments[1]) : std::string();
  ::LocalFree(arguments);
  return first;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::string initialFilePath = firstArgument();

  morvel::App app(initialFilePath, morvel::ReadDirectoryChangesWatcher::create);
  morvel::AssetHandler assetHandler(app);
  const morvel::Bridge bridge(morvel::publishedOperations(app));
  const morvel::MenuBar menu = morvel::buildApplicationMenu(app);
  morvel::PageRecovery pageRecovery(app);

  const morvel::ApplicationSettings settings{
      .title = "MorvelMarkdown",
      .width = 1366,
      .height = 768,
      .pageFiles = morvel::pageFiles(),
      .assetHandler = &assetHandler,
      .startup = [&app](morvel::Shell* shell) { app.startup(shell); },
      .bridge = &bridge,
      .menu = &menu,
      .pageRecovery = &pageRecovery,
  };
  if (const auto failure = morvel::win::runShell(settings)) {
    if (failure->fatal) {
      std::fprintf(stderr, "ERR | %s\n", failure->message.c_str());
      std::fflush(nullptr);
      std::_Exit(1);
    }
    std::fprintf(stderr, "Error: %s\n", failure->message.c_str());
  }
  // Nothing is saved and nothing is shut down: threads still working (a
  // watcher, a page call) end with the process rather than meet objects
  // being destroyed.
  std::fflush(nullptr);
  std::_Exit(0);
}
