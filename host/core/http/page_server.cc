/*
 * Builds lookup tables from the embedded page files once, then answers requests from them. create
 * picks the root folder, stores each file below it by relative path and prepares every index page
 * with its scripts. serve wraps answer, which tries the bridge scripts, then the pages, then the
 * files, and otherwise asks the asset handler. Those local answers only view the server's strings
 * or the embedded data, so both must outlive the responses.
 */
#include "http/page_server.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "http/content_security_policy.h"
#include "http/content_type.h"
#include "support/ascii.h"
#include "support/path_rules.h"

namespace morvel {
namespace {

constexpr std::string_view kIndex = "index.html";

// The folder among the files that holds "index.html", nearest the top.
std::optional<std::string> findRoot(EmbeddedFiles files) {
  std::optional<std::string> root;
  for (const EmbeddedFile& file : files) {
    const std::string_view path = file.path;
    if (path != kIndex && !path.ends_with("/index.html")) continue;
    // The folder keeps its trailing slash: "dist/index.html" gives "dist/", a bare "index.html"
    // gives "".
    std::string folder(path.substr(0, path.size() - kIndex.size()));
    const auto depth = [](const std::string& p) { return std::count(p.begin(), p.end(), '/'); };
    // Depth is the number of slashes, so "dist/" (1) beats "dist/docs/" (2); on a tie the earlier
    // file stays.
    if (!root || depth(folder) < depth(*root)) root = folder;
  }
  return root;
}

bool isWebSocketUpgrade(const http::Request& request) {
  return ascii::equalsIgnoringCase(http::headerValue(request.headers, "Upgrade"), "websocket");
}

// Returns the offset just past the head start tag: 12 for "<html><head><title>", where the tag
// starts at 6 and its ">" is at 11.
std::size_t headContentStart(std::string_view html) {
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    // Fewer than four characters follow this "<", and later ones have fewer still.
    if (at + 5 > html.size()) break;
    const std::string_view tag = html.substr(at + 1, 4);
    const char after = at + 5 < html.size() ? html[at + 5] : '\0';
    // The character after the name keeps "<header>" from passing as a head, while a head with
    // attributes still counts.
    if (ascii::equalsIgnoringCase(tag, "head") &&
        (after == '>' || std::isspace(static_cast<unsigned char>(after)))) {
      const std::size_t close = html.find('>', at);
      return close == std::string_view::npos ? html.size() : close + 1;
    }
  }
  return 0;  // no head element: the scripts go first in the document
}

}  // namespace

// Neither element is async or deferred, so the message bridge runs before the runtime, and both
// run before scripts further down the page.
std::string withBridgeScripts(std::string_view html) {
  const std::size_t at = headContentStart(html);
  std::string page(html.substr(0, at));
  page += "<script src=\"";
  page += PageServer::kMessageBridgePath;
  page += "\"></script><script src=\"";
  page += PageServer::kPageRuntimePath;
  page += "\"></script>";
  page += html.substr(at);
  return page;
}

Result<PageServer> PageServer::create(EmbeddedFiles files, const http::Handler& assetHandler,
                                      BridgeScripts scripts) {
  const std::optional<std::string> root = findRoot(files);
  if (!root) return Error{"the embedded page files hold no index.html"};

  PageServer server(assetHandler, std::move(scripts));
  for (const EmbeddedFile& file : files) {
    // The root ends in a slash or is empty, so with "dist/" a file under "dist2/" is left out, as
    // is anything beside the root.
    if (!file.path.starts_with(*root)) continue;
    const std::string_view relative = file.path.substr(root->size());
    server.files_.emplace(std::string(relative), file.data);
    if (relative == kIndex || relative.ends_with("/index.html")) {
      std::string folder(relative.substr(0, relative.size() - kIndex.size()));
      // Pages are keyed by folder: "docs/index.html" is stored under "docs/", the root page under
      // "".
      server.pages_.emplace(std::move(folder), withBridgeScripts(file.data));
    }
  }
  return server;
}

// `folder` must be a key of pages_: the lookup result is used unchecked, and answer tests for the
// key first.
http::Response PageServer::pageDocument(std::string_view folder) const {
  http::Response response;
  response.setHeader("Content-Type", "text/html; charset=utf-8");
  const auto page = pages_.find(folder);
  response.staticBody = page->second;
  response.hasStaticBody = true;
  return response;
}

http::Response PageServer::script(std::string_view text) const {
  http::Response response;
  response.setHeader("Content-Type", "text/javascript; charset=utf-8");
  response.staticBody = text;
  response.hasStaticBody = true;
  return response;
}

http::Response PageServer::serve(const http::Request& request) const {
  http::Response response = answer(request);
  // Set after answer returns, so it covers the handler's answers too and replaces a policy they
  // carry.
  response.setHeader("Content-Security-Policy", std::string(http::kContentSecurityPolicy));
  http::dropBodyOfHead(request, response);
  return response;
}

http::Response PageServer::answer(const http::Request& request) const {
  if (isWebSocketUpgrade(request)) return http::textResponse(501, "Not Implemented");
  // HEAD goes to the handler as well; the embedded files and scripts below answer GET only.
  if (request.method != "GET") return assetHandler_->ServeHTTP(request);

  std::string decoded;
  if (!http::decodePath(request.path, decoded)) return assetHandler_->ServeHTTP(request);
  // Compared before the file lookup, so an embedded file at the same path cannot take a script's
  // place.
  if (decoded == kMessageBridgePath) return script(scripts_.messageBridge);
  if (decoded == kPageRuntimePath) return script(scripts_.pageRuntime);

  // A folder path ("/", "/docs/") or its index file is the page document.
  std::string_view folder = decoded;
  // "/docs/index.html" becomes "/docs/". "/myindex.html" becomes "/my", which fails the slash test
  // below and is looked up as a file.
  if (folder.ends_with(kIndex)) folder.remove_suffix(kIndex.size());
  if (folder.ends_with('/')) {
    std::string key = paths::clean(folder, paths::Flavour::Posix);
    // Matches the key form of pages_, with no leading slash and one trailing: "/docs" becomes
    // "docs/", and "/" becomes "".
    key = key == "/" ? "" : key.substr(1) + "/";
    if (pages_.contains(key)) return pageDocument(key);
  }

  std::string path = paths::clean(decoded, paths::Flavour::Posix);
  if (path.starts_with('/')) path.erase(0, 1);
  const auto file = files_.find(path);
  if (file == files_.end()) return assetHandler_->ServeHTTP(request);

  http::Response response;
  response.setHeader("Content-Type", contentTypeOf(path, file->second));
  response.staticBody = file->second;
  response.hasStaticBody = true;
  return response;
}

}  // namespace morvel
