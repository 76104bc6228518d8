#include "images/local_assets.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <utility>

#include "http/content_type.h"
#include "http/file_serving.h"
#include "http/url_query.h"
#include "support/full_path.h"
#include "support/native_file.h"
#include "support/path_rules.h"

namespace morvel {
namespace {

// Whether the file system says that the file or a folder on its way is not
// there; any other failure is left for the file serving to answer.
bool isMissing(const std::string& path) {
  return !statusOf(path) && (errno == ENOENT || errno == ENOTDIR);
}

// The full path of the image's decoded name, when the request carries one
// and a file has it.
std::optional<std::string> decodedNameOf(const http::Request& request) {
  const std::optional<std::string> value = url::queryValue(request.query, kDecodedNameParameter);
  if (!value || value->empty()) return std::nullopt;
  std::optional<std::string> path = paths::fullPath(*value);
  if (!path || isMissing(*path)) return std::nullopt;
  return path;
}

http::Response answerLocalImage(const http::Request& request) {
  const std::optional<std::string> value = url::queryValue(request.query, "path");
  if (!value || value->empty()) return http::textResponse(400, "path parameter is required");
  std::optional<std::string> path = paths::fullPath(*value);
  if (!path) return http::textResponse(400, "invalid path");

  if (isMissing(*path)) {
    std::optional<std::string> decoded = decodedNameOf(request);
    if (!decoded) return http::textResponse(404, "file not found");
    path = std::move(decoded);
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
