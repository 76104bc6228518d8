// MorvelMarkdown: a lightweight Markdown reader. The entry takes the document
// path from the command line, creates the App and runs the desktop shell.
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
#include "gtk_shell.h"
#include "inotify_directory_watcher.h"

int main(int argc, char** argv) {
  // The first argument as given, even when it looks like an option; the rest
  // are ignored.
  const std::string initialFilePath = argc > 1 ? argv[1] : "";

  morvel::App app(initialFilePath, morvel::InotifyDirectoryWatcher::create);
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
  if (const auto failure = morvel::gtk::runShell(settings)) {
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
