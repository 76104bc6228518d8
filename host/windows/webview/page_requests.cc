/*
 * Answers the web view's requests for the page's origin from the page server and lets the others
 * pass. A request is copied into plain data on the window thread, served on a worker, and finished
 * back on the window thread, where the COM objects wait under a number. The deferral keeps the
 * request open in between, so each path that takes one must end in finish.
 */
#include "page_requests.h"

#include <shlwapi.h>

#include <cstdio>
#include <string_view>

#include "cotask_string.h"
#include "hresult_text.h"
#include "navigation/app_origin.h"
#include "page_workers.h"
#include "reason_phrase.h"
#include "support/utf16.h"

namespace morvel::win {
namespace {

std::string bodyOf(ICoreWebView2WebResourceRequest* request) {
  ComPtr<IStream> content;
  std::string body;
  // A request without a body can succeed and still give no stream.
  if (FAILED(request->get_Content(content.put())) || !content) return body;
  char chunk[16384];
  ULONG read = 0;
  while (SUCCEEDED(content->Read(chunk, sizeof chunk, &read)) && read > 0) body.append(chunk, read);
  return body;
}

http::Headers headersOf(ICoreWebView2WebResourceRequest* request) {
  http::Headers headers;
  ComPtr<ICoreWebView2HttpRequestHeaders> all;
  ComPtr<ICoreWebView2HttpHeadersCollectionIterator> each;
  if (FAILED(request->get_Headers(all.put())) || FAILED(all->GetIterator(each.put()))) {
    return headers;
  }
  BOOL more = FALSE;
  // MoveNext reports through the same flag whether another header follows; one that cannot be read
  // is skipped.
  for (each->get_HasCurrentHeader(&more); more; each->MoveNext(&more)) {
    CoTaskString name;
    CoTaskString value;
    if (SUCCEEDED(each->GetCurrentHeader(name.put(), value.put()))) {
      headers.emplace_back(utf16::toUtf8(name.view()), utf16::toUtf8(value.view()));
    }
  }
  return headers;
}

http::Request coreRequest(ICoreWebView2WebResourceRequest* request, std::string_view uri) {
  http::Request core;
  CoTaskString method;
  if (SUCCEEDED(request->get_Method(method.put())) && !method.empty()) {
    core.method = utf16::toUtf8(method.view());
  }
  // Relies on the URI beginning with the origin, which is why onRequested asks isAppUri first.
  // What follows the origin, say /a?b#c, loses its fragment and is split as /a?b; an empty rest
  // becomes /.
  std::string_view target = uri.substr(kAppOrigin.size());
  target = target.substr(0, target.find('#'));
  http::splitTarget(target.empty() ? "/" : target, core.path, core.query);
  core.headers = headersOf(request);
  if (core.method != "GET" && core.method != "HEAD") core.body = bodyOf(request);
  return core;
}

std::wstring headerBlock(const http::Headers& headers) {
  std::wstring block;
  for (const auto& [name, value] : headers) {
    // The separator goes between headers only, so the block has no trailing line break.
    if (!block.empty()) block += L"\r\n";
    block += utf16::fromUtf8(name) + L": " + utf16::fromUtf8(value);
  }
  return block;
}

}  // namespace

PageRequests::PageRequests(const PageServer& server, Shell& shell,
                           ComPtr<ICoreWebView2Environment> environment,
                           std::wstring userAgentToken, std::wstring defaultUserAgent)
    : server_(server),
      shell_(shell),
      environment_(std::move(environment)),
      userAgentToken_(std::move(userAgentToken)),
      defaultUserAgent_(std::move(defaultUserAgent)) {}

void PageRequests::markUserAgent(ICoreWebView2WebResourceRequest* request) const {
  ComPtr<ICoreWebView2HttpRequestHeaders> headers;
  if (FAILED(request->get_Headers(headers.put())) || !headers) return;
  CoTaskString given;
  std::wstring agent;
  if (SUCCEEDED(headers->GetHeader(L"User-Agent", given.put())) && !given.empty()) {
    agent = given.view();
  } else {
    agent = defaultUserAgent_;
  }
  // With no agent known at all the token stands alone, without a leading blank.
  agent = agent.empty() ? userAgentToken_ : agent + L" " + userAgentToken_;
  headers->SetHeader(L"User-Agent", agent.c_str());
}

HRESULT PageRequests::onRequested(ICoreWebView2WebResourceRequestedEventArgs* args) {
  ComPtr<ICoreWebView2WebResourceRequest> request;
  if (FAILED(args->get_Request(request.put())) || !request) return S_OK;
  // Comes before the origin check, so that requests going on to the network are marked too.
  markUserAgent(request.get());

  CoTaskString wideUri;
  if (FAILED(request->get_Uri(wideUri.put()))) return S_OK;
  const std::string uri = utf16::toUtf8(wideUri.view());
  if (!isAppUri(uri)) return S_OK;  // on to the network

  http::Request core = coreRequest(request.get(), uri);
  ComPtr<ICoreWebView2Deferral> deferral;
  if (FAILED(args->GetDeferral(deferral.put()))) {
    // Without a deferral the answer must be there before the handler returns.
    respond(args, server_.serve(core));
    return S_OK;
  }
  // Numbers are given out and looked up on the window thread alone, so the counter and the map
  // need no lock.
  const std::uint64_t id = nextId_++;
  // The event only lends its arguments; this reference, taken over by adopt, keeps them until
  // finish.
  args->AddRef();
  pending_[id] = {ComPtr<ICoreWebView2WebResourceRequestedEventArgs>::adopt(args),
                  std::move(deferral)};
  // The worker gets the copied request and the number. Both functions hold this object's address,
  // so it must outlive the queued work.
  const Status queued = pageRequestWorkers().run([this, id, core = std::move(core)] {
    http::Response response = server_.serve(core);
    shell_.runOnWindowThread([this, id, response = std::move(response)] { finish(id, response); });
  });
  if (!queued.ok()) {
    std::fprintf(stderr, "ERR | cannot serve a request: %s\n", queued.error().message.c_str());
    // Still on the window thread, so finish can be called directly; it also completes the
    // deferral, without which the request would hang.
    finish(id, http::textResponse(500, "500 Internal Server Error"));
  }
  return S_OK;
}

void PageRequests::finish(std::uint64_t id, const http::Response& response) {
  const auto found = pending_.find(id);
  if (found == pending_.end()) return;
  // Moved out first, since erasing destroys the entry. With the entry gone, a second finish for
  // the same number does nothing.
  const Pending pending = std::move(found->second);
  pending_.erase(found);
  // The response must be set before Complete, which tells the web view to go on with what the
  // arguments hold.
  respond(pending.args.get(), response);
  pending.deferral->Complete();
}

void PageRequests::respond(ICoreWebView2WebResourceRequestedEventArgs* args,
                           const http::Response& response) const {
  const std::string_view body = response.bodyView();
  // SHCreateMemStream copies the bytes, so the stream does not depend on the response staying
  // alive.
  ComPtr<IStream> stream = ComPtr<IStream>::adopt(SHCreateMemStream(
      reinterpret_cast<const BYTE*>(body.data()), static_cast<UINT>(body.size())));
  ComPtr<ICoreWebView2WebResourceResponse> answer;
  const HRESULT made = environment_->CreateWebResourceResponse(
      stream.get(), response.status, std::wstring(reasonPhrase(response.status)).c_str(),
      headerBlock(response.headers).c_str(), answer.put());
  // On failure no response is set, and the caller still completes the deferral if there is one.
  if (SUCCEEDED(made)) {
    args->put_Response(answer.get());
  } else {
    std::fprintf(stderr, "ERR | cannot answer a page request: %s\n", hresultText(made).c_str());
  }
}

}  // namespace morvel::win
