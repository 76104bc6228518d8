// Answers the page's origin: the page document with the bridge scripts, the
// embedded page files, and everything else through the handler it is given
// (the AssetHandler).
#pragma once

#include <map>
#include <string>

#include "http/handler.h"
#include "support/embedded_file.h"
#include "support/result.h"

namespace morvel {

// The two scripts the shell puts at the start of the page's head, in order.
struct BridgeScripts {
  std::string messageBridge;
  std::string pageRuntime;
};

class PageServer {
 public:
  static constexpr std::string_view kMessageBridgePath = "/__morvel/ipc.js";
  static constexpr std::string_view kPageRuntimePath = "/__morvel/runtime.js";

  // Fails when no embedded file is called "index.html".
  static Result<PageServer> create(EmbeddedFiles files, const http::Handler& assetHandler,
                                   BridgeScripts scripts);

  http::Response serve(const http::Request& request) const;

 private:
  PageServer(const http::Handler& assetHandler, BridgeScripts scripts)
      : assetHandler_(&assetHandler), scripts_(std::move(scripts)) {}

  http::Response answer(const http::Request& request) const;
  http::Response pageDocument(std::string_view folder) const;
  http::Response script(std::string_view text) const;

  const http::Handler* assetHandler_;
  BridgeScripts scripts_;
  std::map<std::string, std::string_view, std::less<>> files_;  // path below the root → data
  std::map<std::string, std::string, std::less<>> pages_;  // folder → index.html with scripts
};

// The page document with the two bridge script elements inserted at the very
// start of its head.
std::string withBridgeScripts(std::string_view html);

}  // namespace morvel
