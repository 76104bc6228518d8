// Range and conditional headers: the parsers on any text, and the file
// serving of a small file with any set of such headers. Every range handed
// out lies inside the file; every answer's length matches its body.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "http/byte_ranges.h"
#include "http/file_serving.h"
#include "http/http_date.h"

namespace {

const std::string& sampleFile() {
  // The static makes the file once per process, and every later input reuses it.
  static const std::string path = [] {
    std::string name = "/tmp/morvel-fuzz-XXXXXX";
    // mkstemp writes the final name into the string, which is what gets returned.
    const int fd = ::mkstemp(name.data());
    if (fd < 0 || ::write(fd, "abcdefghijklmnopqrstuvwxyz", 26) != 26) std::abort();
    ::close(fd);
    return name;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvel::fuzz::Input input(data, size);
  const std::uint8_t choices = input.choice();
  // A size from 0 to 255 for the parser alone; the file served further down has 26 bytes.
  const std::uint64_t fileSize = input.choice();
  const std::string_view range = input.piece();

  const morvel::http::RangeRequest parsed = morvel::http::parseRange(range, fileSize);
  for (const morvel::http::ByteRange& part : parsed.ranges) {
    // The start is checked first so that the subtraction cannot wrap, and no sum is formed that
    // could overflow. For size 26 and start 20, length 6 passes and 7 aborts.
    if (part.length == 0 || part.start >= fileSize || part.length > fileSize - part.start)
      std::abort();
  }

  morvel::http::Request request;
  // The lowest bit wins: choices 3 gives HEAD, 2 gives POST and 0 gives GET.
  request.method = choices & 1 ? "HEAD" : (choices & 2 ? "POST" : "GET");
  request.path = "/local-image.png";
  request.headers = {{"Range", std::string(range)}};
  for (const char* name :
       {"If-Match", "If-None-Match", "If-Modified-Since", "If-Unmodified-Since", "If-Range"}) {
    const std::string_view value = input.piece();
    (void)morvel::http::parseHttpDate(value);
    // An empty piece leaves its header out, whereas Range is sent even when empty.
    if (!value.empty()) request.headers.emplace_back(name, std::string(value));
  }
  morvel::http::Response start;
  start.setHeader("Content-Type", "image/png");
  const morvel::http::Response answer =
      morvel::http::serveFile(request, sampleFile(), std::move(start));
  const std::string_view length = answer.header("Content-Length");
  // An answer to HEAD may state a length without carrying the body.
  if (request.method != "HEAD" && !length.empty() &&
      length != std::to_string(answer.bodyView().size()))
    std::abort();
  return 0;
}
