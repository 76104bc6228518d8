/*
 * Answers the web view's requests for the app scheme from the page server. onRequest runs on the
 * window thread, copies what it needs into a core request and queues it; a worker lets the server
 * produce the response and posts it back, and finish turns it into WebKit's form on the window
 * thread. A reference taken before queueing keeps the WebKit request alive across both hops.
 */
#include "page_scheme.h"

#include <libsoup/soup.h>

#include <cstdio>
#include <string>

#include "glib_holders.h"
#include "navigation/app_origin.h"
#include "page_workers.h"
#include "window_thread.h"

namespace morvel::gtk {
namespace {

// Call only after isAppUri has accepted the address: the origin's length is cut off its front
// unchecked, and substr throws if the address is shorter.
http::Request toCoreRequest(WebKitURISchemeRequest* request) {
  http::Request core;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  core.method = method ? method : "GET";

  // The path alone loses the query, so both come from the full URI.
  const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  std::string_view target = uri.substr(kAppOrigin.size());
  // Drops the fragment, which the server has no use for: "/a?b=1#c" becomes "/a?b=1". Without a
  // '#', find returns npos and the whole target stays. An empty target is then served as "/".
  target = target.substr(0, target.find('#'));
  http::splitTarget(target.empty() ? "/" : target, core.path, core.query);

  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer data) {
          static_cast<http::Headers*>(data)->emplace_back(name, value);
        },
        &core.headers);
  }
  return core;
}

// Every status goes to the web view as it is: WebKitGTK hands a scheme
// handler's 304 (and 206, 412, 416) to the page unchanged, so a 304 needs
// no stand-in.
void finish(WebKitURISchemeRequest* request, http::Response response) {
  GBytes* bytes;
  if (response.hasStaticBody) {
    // Not copied: the static body has to stay in memory for as long as the web view may read it.
    bytes = g_bytes_new_static(response.staticBody.data(), response.staticBody.size());
  } else {
    // The body moves to the heap because the stream is read after this function has returned and
    // `response` is gone. The free function deletes the string with the last reference to the
    // bytes.
    auto* body = new std::string(std::move(response.body));
    bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer data) { delete static_cast<std::string*>(data); },
        body);
  }
  const gsize size = g_bytes_get_size(bytes);
  const GObjectRef<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  // The stream holds its own reference to the bytes.
  g_bytes_unref(bytes);

  const GObjectRef<WebKitURISchemeResponse> answer(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_status(answer.get(), static_cast<guint>(response.status), nullptr);

  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  // WebKit takes the content type through a setter of its own, in addition to the header list.
  const std::string contentType(response.header("Content-Type"));
  if (!contentType.empty()) {
    webkit_uri_scheme_response_set_content_type(answer.get(), contentType.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(answer.get(), headers);  // takes ownership

  webkit_uri_scheme_request_finish_with_response(request, answer.get());
}

// Owned by the web context, which deletes it through the destroy function given at registration.
struct SchemeHandler {
  const PageServer* server;
  bool logRequests;
};

void onRequest(WebKitURISchemeRequest* request, gpointer data) {
  const auto* handler = static_cast<const SchemeHandler*>(data);
  const PageServer* server = handler->server;
  const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  // Another host under the same scheme ends here with an error and never reaches the server.
  if (!isAppUri(uri)) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "unknown host");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // WebKit's request objects are not thread-safe: read everything here, and
  // finish on this thread again.
  http::Request coreRequest = toCoreRequest(request);
  if (handler->logRequests) {
    std::printf("page server: %s %s\n", coreRequest.method.c_str(), coreRequest.path.c_str());
    std::fflush(stdout);
  }
  // WebKit may drop its reference once this handler returns. This one is released exactly once:
  // after finish on the window thread, or below when queueing fails.
  g_object_ref(request);
  const Status queued =
      pageRequestWorkers().run([server, request, coreRequest = std::move(coreRequest)] {
        http::Response response = server->serve(coreRequest);
        runOnWindowThread([request, response = std::move(response)]() mutable {
          finish(request, std::move(response));
          g_object_unref(request);
        });
      });
  // No worker will answer now, so the request is finished here with a 500; left unanswered, it
  // would keep the page waiting.
  if (!queued.ok()) {
    std::fprintf(stderr, "ERR | cannot serve a request: %s\n", queued.error().message.c_str());
    finish(request, http::textResponse(500, "500 Internal Server Error"));
    g_object_unref(request);
  }
}

}  // namespace

// Only the server's address is kept, and workers use it later, so the server has to outlive the
// context and any request still being worked on.
void registerPageScheme(WebKitWebContext* context, const PageServer& server, bool logRequests) {
  webkit_web_context_register_uri_scheme(
      context, kAppScheme, onRequest, new SchemeHandler{&server, logRequests},
      [](gpointer data) { delete static_cast<SchemeHandler*>(data); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure and CORS-enabled so that module scripts and crossorigin
  // stylesheets load; never "local", which would block them.
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);
}

}  // namespace morvel::gtk
