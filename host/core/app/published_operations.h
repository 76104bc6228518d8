// The App's operations that the page may call, as the bridge's table:
// "main.App.GetInitialFilePath" and the others, in the order the page
// runtime lists them.
#pragma once

#include <vector>

#include "app/app.h"
#include "bridge/bridge.h"

namespace morvel {

std::vector<Bridge::Operation> publishedOperations(App& app);

}  // namespace morvel
