#include "page_messages.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "bridge/answer.h"
#include "cotask_string.h"
#include "navigation/app_origin.h"
#include "page_workers.h"
#include "support/utf16.h"

namespace morvel::win {
namespace {

// The scheme, host and port of `uri`, for the blocked-request diagnostic.
std::string originOf(std::string_view uri) {
  const std::size_t scheme = uri.find("://");
  if (scheme == std::string_view::npos) return std::string(uri);
  const std::size_t end = uri.find_first_of("/?#", scheme + 3);
  return std::string(uri.substr(0, end));
}

// A web message ready for the window thread: the string itself, or, for a
// text holding a NUL, which a string message would end at, the same string
// as JSON, which the page receives as that string.
struct Answer {
  std::wstring text;
  bool asJson = false;
};

Answer answerFor(const std::string& id, CallOutcome outcome) {
  const std::string message = id + "\n" + answerText(std::move(outcome));
  if (message.find('\0') == std::string::npos) return {utf16::fromUtf8(message), false};
  return {utf16::fromUtf8(nlohmann::json(message).dump()), true};
}

void post(ICoreWebView2* view, const Answer& answer) {
  // A page that went away meanwhile has nobody to answer.
  if (answer.asJson) {
    view->PostWebMessageAsJson(answer.text.c_str());
  } else {
    view->PostWebMessageAsString(answer.text.c_str());
  }
}

}  // namespace

HRESULT PageMessages::onMessage(ICoreWebView2* view,
                                ICoreWebView2WebMessageReceivedEventArgs* args) {
  CoTaskString source;
  CoTaskString shown;
  args->get_Source(source.put());
  view->get_Source(shown.put());
  const std::string from = utf16::toUtf8(source.view());
  const std::string document = utf16::toUtf8(shown.view());
  if (!isAppUri(from) || !isAppUri(document)) {
    std::fprintf(stderr, "ERR | Blocked request from unauthorized origin: %s\n",
                 originOf(isAppUri(from) ? document : from).c_str());
    // Dropped: the caller's promise stays pending.
    return S_OK;
  }

  CoTaskString text;
  if (FAILED(args->TryGetWebMessageAsString(text.put()))) return S_OK;  // not a call
  std::string message = utf16::toUtf8(text.view());
  const std::size_t split = message.find('\n');
  if (split == std::string::npos) return S_OK;
  std::string id = message.substr(0, split);
  message.erase(0, split + 1);

  // On the call workers, so reads overlap and the window never waits.
  const Status queued = pageCallWorkers().run([this, view, id, call = std::move(message)] {
    Answer answer = answerFor(id, bridge_.handleMessage(call));
    shell_.runOnWindowThread([view, answer = std::move(answer)] { post(view, answer); });
  });
  if (!queued.ok()) {
    post(view, answerFor(id, {false, "cannot start the call: " + queued.error().message}));
  }
  return S_OK;
}

}  // namespace morvel::win
