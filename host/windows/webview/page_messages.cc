#include "page_messages.h"

#include <cstdio>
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

void post(ICoreWebView2* view, const std::wstring& message) {
  // A page that went away meanwhile has nobody to answer.
  view->PostWebMessageAsString(message.c_str());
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
  const Status queued =
      pageCallWorkers().run([this, view, id, call = std::move(message)]() mutable {
        std::wstring answer = utf16::fromUtf8(id + "\n" + answerText(bridge_.handleMessage(call)));
        shell_.runOnWindowThread([view, answer = std::move(answer)] { post(view, answer); });
      });
  if (!queued.ok()) {
    post(view,
         utf16::fromUtf8(id + "\n" +
                         answerText({false, "cannot start the call: " + queued.error().message})));
  }
  return S_OK;
}

}  // namespace morvel::win
