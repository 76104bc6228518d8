// Something that answers page requests; the page server hands it every
// request that the page's own files cannot answer.
#pragma once

#include "http/http.h"

namespace morvel::http {

class Handler {
 public:
  virtual ~Handler() = default;
  virtual Response ServeHTTP(const Request& request) const = 0;
};

}  // namespace morvel::http
