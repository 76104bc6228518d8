// The handler for every page request that the page's own files cannot answer.
#pragma once

#include "app.h"
#include "http.h"

namespace morvel {

class AssetHandler {
 public:
  explicit AssetHandler(App& owner) : app(owner) {}

  http::Response ServeHTTP(const http::Request& request) const;

 private:
  App& app;
};

}  // namespace morvel
