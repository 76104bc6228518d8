// A file of the page that is compiled into the executable.
#pragma once

#include <span>
#include <string_view>

namespace morvel {

struct EmbeddedFile {
  std::string_view path;  // relative, "/"-separated: "index.html", "assets/index-1a2b3c4d.js"
  std::string_view data;
};

using EmbeddedFiles = std::span<const EmbeddedFile>;

}  // namespace morvel
