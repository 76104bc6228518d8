/*
 * Builds the find script's call and unpacks its reply.
 */
#include "page_find.h"

#include <nlohmann/json.hpp>

#include "bridge/bridge.h"
#include "embedded_host_scripts.h"
#include "support/utf16.h"

namespace morvel::win {

std::wstring findScript(std::string_view action, std::string_view text) {
  std::string script = "(function (action, text) {\n";
  script += hostScript("find.js");
  // Encoded as JSON, quotes and line breaks in the text stay inside the literal. The line break
  // before the brace ends a closing line comment in find.js.
  script += "\n})(" + encodeResult(nlohmann::json(action)) + ", " +
            encodeResult(nlohmann::json(text)) + ")";
  return utf16::fromUtf8(script);
}

std::optional<std::string> findAnswer(std::string_view resultJson) {
  // Without exceptions, malformed input gives a discarded value, which is no string.
  const nlohmann::json result = nlohmann::json::parse(resultJson, nullptr, false);
  if (!result.is_string()) return std::nullopt;
  return result.get<std::string>();
}

}  // namespace morvel::win
