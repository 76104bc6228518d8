// The shells' own page scripts, compiled into the executable: the same
// files for every desktop.
#pragma once

#include <string_view>

#include "support/embedded_file.h"

namespace morvel {

EmbeddedFiles hostScriptFiles();  // generated

// The script named `name` ("ipc.js", "runtime.js", "relay.js", "find.js").
std::string_view hostScript(std::string_view name);

}  // namespace morvel
