// The page's origin, which the shell answers inside the process. WebKitGTK
// lets the shell own a scheme of its own; WebView2 answers only http and
// https requests in process, so there the origin is a reserved host under
// localhost, which never reaches the network.
#pragma once

#include <string_view>

namespace morvel {

#ifdef _WIN32
inline constexpr const char* kAppScheme = "http";
inline constexpr std::string_view kAppOrigin = "http://morvel.localhost";
inline constexpr const char* kStartAddress = "http://morvel.localhost/";
#else
inline constexpr const char* kAppScheme = "app";
inline constexpr std::string_view kAppOrigin = "app://morvel.localhost";
inline constexpr const char* kStartAddress = "app://morvel.localhost/";
#endif
inline constexpr std::string_view kAppHost = "morvel.localhost";

// True when `uri` is on the page's origin: the origin itself, then nothing
// or a path, query or fragment. A longer host, a port or user information
// after it is another origin.
inline bool isAppUri(std::string_view uri) {
  if (!uri.starts_with(kAppOrigin)) return false;
  const std::string_view rest = uri.substr(kAppOrigin.size());
  return rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#';
}

}  // namespace morvel
