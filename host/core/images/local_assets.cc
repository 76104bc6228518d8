/*
 * Answers a request for an image on the disk: the path comes from the query, is made absolute and
 * checked for existence, then goes to the general file server with the headers set here. A bad
 * path ends early with a 400 and a missing file with a 404. Both outcomes and the file itself
 * return through one function, so the HEAD step sees them all.
 */
#include "images/local_assets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <utility>

#include "http/content_type.h"
#include "http/file_serving.h"
#include "http/url_query.h"
#include "support/path_rules.h"

namespace morvel {
namespace {

// The path made absolute against the current folder; nullopt when it cannot
// be (it holds a NUL byte, or the current folder is unknown).
std::optional<std::string> absolutePath(std::string_view value) {
  if (value.find('\0') != std::string_view::npos) return std::nullopt;
  std::string cleaned = paths::clean(value);
  if (paths::isAbsolute(cleaned)) return cleaned;
  std::string current(256, '\0');
  // getcwd fails with ERANGE while the buffer is too small, so the size doubles from 256 to 512,
  // 1024 and so on; another error gives up.
  while (::getcwd(current.data(), current.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    current.resize(current.size() * 2);
  }
  // Cuts the padding after the terminating NUL, which would otherwise end up inside the joined
  // path.
  current.resize(current.find('\0'));
  return paths::join(current, cleaned);
}

http::Response answerLocalImage(const http::Request& request) {
  const std::optional<std::string> value = url::queryValue(request.query, "path");
  if (!value || value->empty()) return http::textResponse(400, "path parameter is required");
  const std::optional<std::string> path = absolutePath(*value);
  if (!path) return http::textResponse(400, "invalid path");

  struct stat status {};
  // Other stat failures, such as a denied permission, are left for serveFile to answer.
  if (::stat(path->c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    return http::textResponse(404, "file not found");
  }

  http::Response answer;
  answer.setHeader("Content-Type", std::string(imageContentType(*path)));
  answer.setHeader("Cache-Control", "public, max-age=3600");
  answer.setHeader("Access-Control-Allow-Origin", "*");
  return http::serveFile(request, *path, std::move(answer));
}

}  // namespace

std::string_view imageContentType(std::string_view path) {
  return typeOfExtension(lowerExtension(path, "/\\"), TypedFiles::LocalImages)
      .value_or("application/octet-stream");
}

http::Response serveLocalImage(const http::Request& request) {
  http::Response response = answerLocalImage(request);
  http::dropBodyOfHead(request, response);
  return response;
}

}  // namespace morvel
