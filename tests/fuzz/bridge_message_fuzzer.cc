// The bridge's decoding of call messages from the page: any text is answered,
// never thrown; a fulfilled text result is valid UTF-8, and the answer the
// page gets is marked with its form, an error's text valid UTF-8 without NUL.
#include <cstdlib>
#include <string>

#include "bridge/answer.h"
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
  const std::string answer = morvel::answerText(outcome);
  if (answer.empty()) std::abort();
  if (outcome.fulfilled) {
    if (answer[0] != 't' && answer[0] != 'j') std::abort();
  } else if (answer[0] != 'e' || !morvel::utf8::isValid(answer) ||
             answer.find('\0') != std::string::npos) {
    std::abort();
  }
  return 0;
}
