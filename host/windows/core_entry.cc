// MorvelMarkdown on Windows, built without the WebView2 SDK: no window and
// no web view, the entry does what the core does without them. It takes the
// document path from the command line as the system split it, creates the
// App and the parts that answer the page, resolves the path as a read
// would, and ends with status 0. It writes nothing.
#include <windows.h>
// shellapi.h needs the types of windows.h first.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "app/application_menu.h"
#include "app/asset_handler.h"
#include "app/page_recovery.h"
#include "app/published_operations.h"
#include "bridge/bridge.h"
#include "embedded_page.h"
#include "read_directory_changes_watcher.h"
#include "support/full_path.h"
#include "support/utf16.h"

namespace {

// The first argument after the program's own path, exactly as
// CommandLineToArgvW splits the command line, in UTF-8; empty without one.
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
  const morvel::EmbeddedFiles page = morvel::pageFiles();

  // Where a read of the document would look: a relative path against the
  // current folder.
  if (!initialFilePath.empty()) (void)morvel::paths::fullPath(initialFilePath);
  (void)page;

  // As on Linux, nothing is shut down: the process ends here.
  std::fflush(nullptr);
  std::_Exit(0);
}
