// The web view's resource requests: each gets the product token in its
// User-Agent; those for the page's origin are answered by the page server on
// a worker, the response made on the window thread; every other request goes
// on to the network.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/shell.h"
#include "com_ptr.h"
#include "http/page_server.h"
#include "webview2.h"

namespace morvel::win {

class PageRequests {
 public:
  // `userAgentToken` is appended, after a blank, to each request's
  // User-Agent; `defaultUserAgent` stands in for a request that carries none.
  PageRequests(const PageServer& server, Shell& shell, ComPtr<ICoreWebView2Environment> environment,
               std::wstring userAgentToken, std::wstring defaultUserAgent);
  PageRequests(const PageRequests&) = delete;
  PageRequests& operator=(const PageRequests&) = delete;

  // Window thread.
  HRESULT onRequested(ICoreWebView2WebResourceRequestedEventArgs* args);

 private:
  struct Pending {
    ComPtr<ICoreWebView2WebResourceRequestedEventArgs> args;
    ComPtr<ICoreWebView2Deferral> deferral;
  };

  void markUserAgent(ICoreWebView2WebResourceRequest* request) const;
  void finish(std::uint64_t id, const http::Response& response);
  void respond(ICoreWebView2WebResourceRequestedEventArgs* args,
               const http::Response& response) const;

  const PageServer& server_;
  Shell& shell_;
  ComPtr<ICoreWebView2Environment> environment_;
  std::wstring userAgentToken_;
  std::wstring defaultUserAgent_;
  // The requests on a worker, by number; the web view's objects stay on the
  // window thread, so only the number travels.
  std::map<std::uint64_t, Pending> pending_;
  std::uint64_t nextId_ = 0;
};

}  // namespace morvel::win
