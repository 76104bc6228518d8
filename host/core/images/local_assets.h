// The local image endpoint: "/local-image.png?path=<encoded full path>".
#pragma once

#include <string>
#include <string_view>

#include "http/http.h"

namespace morvel {

inline constexpr std::string_view kLocalImagePath = "/local-image.png";

// The parameter beside "path" that names the same image with the escapes of
// its reference decoded ("my%20pic.png" as "my pic.png"), served when no
// file has the path as written.
inline constexpr std::string_view kDecodedNameParameter = "decoded";

// The type of an image file by its extension, lower-cased; other files are
// "application/octet-stream".
std::string_view imageContentType(std::string_view path);

// Answers one request for the local image URL; `App::HandleLocalAssets`
// hands its requests here.
http::Response serveLocalImage(const http::Request& request);

}  // namespace morvel
