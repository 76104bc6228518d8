// What the entry hands the desktop shell: these values and no others.
#pragma once

#include <functional>
#include <string>

#include "app/asset_handler.h"
#include "app/page_recovery.h"
#include "app/shell.h"
#include "bridge/bridge.h"
#include "menu/menu_model.h"
#include "support/embedded_file.h"

namespace morvel {

struct ApplicationSettings {
  std::string title;
  int width = 0;
  int height = 0;
  EmbeddedFiles pageFiles;
  const AssetHandler* assetHandler = nullptr;
  std::function<void(Shell*)> startup;
  const Bridge* bridge = nullptr;        // the App's published operations
  const MenuBar* menu = nullptr;         // the window's menu bar, when it has one
  PageRecovery* pageRecovery = nullptr;  // what follows the end of the page's web process
};

}  // namespace morvel
