/*
 * Turns one page call into a settled outcome. handleMessage parses the message and hands the name
 * and arguments to call, which finds the operation, decodes the arguments to text, runs it and
 * encodes its result. The message, name and argument checks all come before the run, so a call
 * they reject has no effect. The methods only read the operation table.
 */
#include "bridge/bridge.h"

#include <utility>

#include "support/utf8.h"

namespace morvel {
namespace {

using nlohmann::json;

// Decodes one argument into a text parameter. null decodes to the empty text,
// as a missing value would.
Result<std::string> decodeText(const json& value, std::size_t index) {
  if (value.is_null()) return std::string();
  if (!value.is_string()) {
    // The index counts from 0 and the message from 1: a number in first place gives "argument 1:
    // cannot decode a JSON number into text".
    return Error{"argument " + std::to_string(index + 1) + ": cannot decode a JSON " +
                 std::string(value.type_name()) + " into text"};
  }
  return value.get<std::string>();
}

// The page expects one U+FFFD per invalid byte.
std::string validText(std::string text) {
  return utf8::isValid(text) ? std::move(text) : utf8::replaceInvalid(text);
}

}  // namespace

std::string encodeResult(const json& value) {
  // The library's own replacement merges some invalid sequences into one
  // U+FFFD; the page expects one per invalid byte, so strings are repaired
  // first.
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (!utf8::isValid(text)) return json(utf8::replaceInvalid(text)).dump();
  }
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::vector<std::string> Bridge::operationNames() const {
  std::vector<std::string> names;
  for (const Operation& operation : operations_) names.push_back(operation.name);
  return names;
}

CallOutcome Bridge::call(std::string_view qualifiedName, const json& arguments) const {
  const Operation* operation = nullptr;
  for (const Operation& candidate : operations_) {
    // The search does not stop at a match, so of two operations with the same name the later one
    // runs.
    if (candidate.name == qualifiedName) operation = &candidate;
  }
  if (operation == nullptr) {
    return {false, "unknown bound method name '" + std::string(qualifiedName) + "'"};
  }
  if (!arguments.is_array()) {
    return {false, "error parsing arguments: the arguments are not a JSON list"};
  }
  if (arguments.size() != operation->parameterCount) {
    return {false, "error parsing arguments: received " + std::to_string(arguments.size()) +
                       " arguments to method '" + operation->name + "', expected " +
                       std::to_string(operation->parameterCount)};
  }
  TextArguments decoded;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    Result<std::string> text = decodeText(arguments[i], i);
    if (!text.ok()) return {false, "error parsing arguments: " + text.error().message};
    decoded.push_back(std::move(text).value());
  }

  Result<json> result = operation->run(decoded);
  if (!result.ok()) return {false, result.error().message};
  json value = std::move(result).value();
  // A string skips JSON encoding, and its buffer is moved out of the result rather than copied.
  if (value.is_string())
    return {true, validText(std::move(value.get_ref<std::string&>())), ResultForm::Text};
  return {true, encodeResult(value)};
}

CallOutcome Bridge::handleMessage(std::string_view message) const {
  json parsed = json::parse(message, nullptr, /*allow_exceptions=*/false);
  // contains must come before the lookups by name, since operator[] would insert a null for a
  // missing key.
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("name") ||
      !parsed["name"].is_string()) {
    return {false, "malformed call message"};
  }
  // A message without "args" calls with an empty list, which suits operations without parameters;
  // "args": null is passed on and rejected as no list.
  const auto arguments = parsed.find("args");
  return call(parsed["name"].get<std::string>(),
              arguments == parsed.end() ? json::array() : *arguments);
}

}  // namespace morvel
