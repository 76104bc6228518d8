/*
 * Copies the runtime source and replaces the first marker in it with the operation names as a JSON
 * array, which the script reads as an array literal.
 */
#include "bridge/page_runtime.h"

#include <nlohmann/json.hpp>

namespace morvel {

Result<std::string> pageRuntimeScript(std::string_view runtimeSource,
                                      const std::vector<std::string>& operationNames) {
  std::string script(runtimeSource);
  const std::size_t at = script.find(kOperationsMarker);
  if (at == std::string::npos) return Error{"the page runtime has no place for the operations"};
  script.replace(at, kOperationsMarker.size(), nlohmann::json(operationNames).dump());
  return script;
}

}  // namespace morvel
