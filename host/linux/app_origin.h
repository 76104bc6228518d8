// The page's origin: a scheme of our own answered inside the process.
#pragma once

#include <string_view>

namespace morvel::gtk {

inline constexpr const char* kAppScheme = "app";
inline constexpr std::string_view kAppHost = "morvel.localhost";
inline constexpr std::string_view kAppOrigin = "app://morvel.localhost";
inline constexpr const char* kStartAddress = "app://morvel.localhost/";

// True when `uri` is on the page's origin.
inline bool isAppUri(std::string_view uri) {
  return uri.starts_with(kAppOrigin) &&
         (uri.size() == kAppOrigin.size() || uri[kAppOrigin.size()] == '/' ||
          uri[kAppOrigin.size()] == '?' || uri[kAppOrigin.size()] == '#');
}

}  // namespace morvel::gtk
