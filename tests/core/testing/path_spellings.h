// The ways one document's path can be spelled: as it is, and with ".", a
// doubled separator and a ".." through the folder "sub" (which the caller
// creates). A watcher names the entry in cleaned form whatever the spelling.
#pragma once

#include <string>
#include <vector>

namespace morvel::testing {

inline std::vector<std::string> pathSpellings(const std::string& folder, const std::string& name) {
  return {folder + "/" + name, folder + "/./" + name, folder + "//" + name,
          folder + "/sub/../" + name};
}

}  // namespace morvel::testing
