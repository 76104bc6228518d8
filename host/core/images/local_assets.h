// The local image endpoint: "/local-image.png?path=<encoded full path>".
#pragma once

#include <string>
#include <string_view>

#include "http/http.h"

namespace morvel {

inline constexpr std::string_view kLocalImagePath = "/local-image.png";

// The type of an image file by its extension, lower-cased; other files are
// "application/octet-stream".
std::string_view imageContentType(std::string_view path);

// Answers one request for the local image URL; `App::HandleLocalAssets`
// hands its requests here.
http::Response serveLocalImage(const http::Request& request);

}  // namespace morvel
