// HTTP dates (Last-Modified, If-Modified-Since and the like), independent of
// the process's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvel::http {

// "Sun, 06 Nov 1994 08:49:37 GMT" for seconds since the Unix epoch.
std::string formatHttpDate(std::int64_t unixSeconds);

// Seconds since the epoch of an HTTP date in any of its three forms: the
// one above, "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994".
std::optional<std::int64_t> parseHttpDate(std::string_view text);

}  // namespace morvel::http
