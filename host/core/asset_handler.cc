/*
 * Answers each request with a 404 text, whatever its path.
 */
#include "asset_handler.h"

namespace morvel {

http::Response AssetHandler::ServeHTTP(const http::Request& /*request*/) const {
  return http::textResponse(404, "404 page not found");
}

}  // namespace morvel
