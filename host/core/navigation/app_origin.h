// The page's origin: a scheme of our own that the shell answers inside the
// process.
#pragma once

#include <string_view>

namespace morvel {

inline constexpr const char* kAppScheme = "app";
inline constexpr std::string_view kAppHost = "morvel.localhost";
inline constexpr std::string_view kAppOrigin = "app://morvel.localhost";
inline constexpr const char* kStartAddress = "app://morvel.localhost/";

// True when `uri` is on the page's origin: the origin itself, then nothing
// or a path, query or fragment. A longer host, a port or user information
// after it is another origin.
inline bool isAppUri(std::string_view uri) {
  if (!uri.starts_with(kAppOrigin)) return false;
  const std::string_view rest = uri.substr(kAppOrigin.size());
  return rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#';
}

}  // namespace morvel
