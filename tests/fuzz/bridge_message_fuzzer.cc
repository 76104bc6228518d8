// The bridge's decoding of call messages from the page: any text is answered,
// never thrown; a fulfilled text result is valid UTF-8.
#include <cstdlib>
#include <string>

#include "bridge/bridge.h"
#include "support/utf8.h"

namespace {

const morvel::Bridge& bridge() {
  using Arguments = morvel::Bridge::TextArguments;
  static const morvel::Bridge instance({
      {"main.App.None", 0,
       [](const Arguments&) -> morvel::Result<nlohmann::json> { return nlohmann::json(nullptr); }},
      {"main.App.Echo", 1,
       [](const Arguments& args) -> morvel::Result<nlohmann::json> {
         return nlohmann::json(args[0]);
       }},
      {"main.App.Fail", 2,
       [](const Arguments& args) -> morvel::Result<nlohmann::json> {
         return morvel::Error{args[0] + args[1]};
       }},
  });
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view message(reinterpret_cast<const char*>(data), size);
  const morvel::CallOutcome outcome = bridge().handleMessage(message);
  if (outcome.fulfilled && !morvel::utf8::isValid(outcome.text)) std::abort();
  return 0;
}
