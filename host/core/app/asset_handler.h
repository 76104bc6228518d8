// The handler for every page request that the page's own files cannot answer.
#pragma once

#include "app/app.h"
#include "http/handler.h"

namespace morvel {

class AssetHandler : public http::Handler {
 public:
  explicit AssetHandler(App& owner) : app(owner) {}

  http::Response ServeHTTP(const http::Request& request) const override;

 private:
  App& app;
};

}  // namespace morvel
