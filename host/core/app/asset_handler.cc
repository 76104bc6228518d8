/*
 * Passes a request to the App when its decoded path equals kLocalImagePath, and answers 404
 * otherwise, also when decoding fails.
 */
#include "app/asset_handler.h"

#include "images/local_assets.h"

namespace morvel {

http::Response AssetHandler::ServeHTTP(const http::Request& request) const {
  std::string path;
  if (http::decodePath(request.path, path) && path == kLocalImagePath) {
    return app.HandleLocalAssets(request);
  }
  return http::textResponse(404, "404 page not found");
}

}  // namespace morvel
