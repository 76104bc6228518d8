/*
 * Lists the App's operations for the bridge, each with its full name, its parameter count and a
 * function from text arguments to JSON. The `settle` overloads carry an error through unchanged
 * and turn success into a JSON string or null. The functions hold the App by reference, so it must
 * outlive the list.
 */
#include "app/published_operations.h"

#include <memory>
#include <string>
#include <utility>

#include "app/error_box.h"

namespace morvel {
namespace {

using nlohmann::json;
using TextArguments = Bridge::TextArguments;

// Put before each name, so "Greet" is published as "main.App.Greet".
constexpr std::string_view kNamespace = "main.App.";

Result<json> settle(Result<std::string> result) {
  if (!result.ok()) return result.error();
  return json(std::move(result).value());
}

Result<json> settle(const Status& status) {
  if (!status.ok()) return status.error();
  return json(nullptr);
}

}  // namespace

std::vector<Bridge::Operation> publishedOperations(App& app) {
  std::vector<Bridge::Operation> operations;
  // The handlers read `args[0]` without a check, so the count given here must cover what they
  // index.
  const auto add = [&operations](std::string_view name, std::size_t parameterCount, auto run) {
    operations.push_back({std::string(kNamespace).append(name), parameterCount, std::move(run)});
  };
  add("GetInitialFilePath", 0,
      [&app](const TextArguments&) -> Result<json> { return json(app.GetInitialFilePath()); });
  add("SetInitialFilePath", 1, [&app](const TextArguments& args) -> Result<json> {
    app.SetInitialFilePath(args[0]);
    return json(nullptr);
  });
  add("GetCurrentFilePath", 0,
      [&app](const TextArguments&) -> Result<json> { return json(app.GetCurrentFilePath()); });
  add("Greet", 1,
      [&app](const TextArguments& args) -> Result<json> { return json(app.Greet(args[0])); });
  add("ReadMarkdown", 1,
      // A document the page could not get is shown in the error box, not
      // only on the page's console: a blank window reads as an empty one.
      // One it got joins the desktop's recent files.
      [&app, box = std::make_shared<QueuedErrorBox>()](const TextArguments& args) {
        Result<std::string> text = app.ReadMarkdown(args[0]);
        if (!text.ok()) {
          // The message is used before `settle` takes `text` by move; the page still receives the
          // same error.
          box->show(app.shell(), text.error().message);
        } else if (Shell* shell = app.shell()) {
          shell->addToRecentDocuments(args[0]);
        }
        return settle(std::move(text));
      });
  add("OpenFile", 0, [&app](const TextArguments&) { return settle(app.OpenFile()); });
  add("OpenInNotepad", 0, [&app](const TextArguments&) { return settle(app.OpenInNotepad()); });
  // A refused or missing link is no error to the page: it gets an empty string as a successful
  // result.
  add("OpenLink", 1,
      [&app](const TextArguments& args) -> Result<json> { return json(app.OpenLink(args[0])); });
  add("StopWatcher", 0, [&app](const TextArguments&) -> Result<json> {
    app.StopWatcher();
    return json(nullptr);
  });
  return operations;
}

}  // namespace morvel
