// The host side of the page bridge: a table of operations the page may call,
// the decoding of their JSON arguments and the encoding of their results.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/result.h"

namespace morvel {

// The form of a fulfilled call's text. A text result travels as the text
// itself, so a large document is neither escaped here nor parsed again in the
// page; every other result travels as JSON text.
enum class ResultForm { Json, Text };

// How a call settles: fulfilled with a result, or rejected with a plain error
// text. A text result is always valid UTF-8.
struct CallOutcome {
  bool fulfilled;
  std::string text;
  ResultForm form = ResultForm::Json;

  bool operator==(const CallOutcome&) const = default;
};

class Bridge {
 public:
  // Every parameter of a published operation is text.
  using TextArguments = std::vector<std::string>;
  struct Operation {
    std::string name;  // qualified: "main.App.ReadMarkdown"
    std::size_t parameterCount;
    std::function<Result<nlohmann::json>(const TextArguments& arguments)> run;
  };

  explicit Bridge(std::vector<Operation> operations) : operations_(std::move(operations)) {}

  // Qualified names, "main.App.ReadMarkdown" and so on, for the page runtime.
  std::vector<std::string> operationNames() const;

  // Runs one call with the arguments as the page passed them (a JSON list).
  // Blocks for as long as the operation runs.
  CallOutcome call(std::string_view qualifiedName, const nlohmann::json& arguments) const;

  // Runs one call message from the page: {"name": "...", "args": [...]}.
  CallOutcome handleMessage(std::string_view message) const;

 private:
  std::vector<Operation> operations_;
};

// JSON text of a result; invalid UTF-8 in strings arrives as one U+FFFD per
// invalid byte.
std::string encodeResult(const nlohmann::json& value);

}  // namespace morvel
