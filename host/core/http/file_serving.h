// Standard HTTP file serving: one file from the disk as a whole answer in
// memory, with HEAD, byte ranges and conditional requests.
#pragma once

#include <cstdint>
#include <string_view>

#include "http/http.h"

namespace morvel::http {

// Larger answers are refused with 500: the whole answer is held in memory
// (and handed on to the web view as one block), so this bounds what one
// request can take.
inline constexpr std::uint64_t kMaxAnswerBytes = std::uint64_t{1} << 30;

// Answers `request` with the file at `path` (absolute). `answer` carries the
// headers set so far (Content-Type first of all); they stay unless an error
// answer drops them.
Response serveFile(const Request& request, std::string_view path, Response answer);

// An error of the file serving: the text and a line feed as plain text; the
// headers that describe a file are dropped.
Response fileServingError(Response answer, int status, std::string_view text);

}  // namespace morvel::http
