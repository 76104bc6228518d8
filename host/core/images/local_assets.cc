#include "images/local_assets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <utility>

#include "http/file_serving.h"
#include "http/url_query.h"
#include "support/path_rules.h"

namespace morvel {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kImageTypes{{
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".png", "image/png"},
    {".gif", "image/gif"},
    {".bmp", "image/bmp"},
    {".svg", "image/svg+xml"},
    {".webp", "image/webp"},
}};

// The path made absolute against the current folder; nullopt when it cannot
// be (it holds a NUL byte, or the current folder is unknown).
std::optional<std::string> absolutePath(std::string_view value) {
  if (value.find('\0') != std::string_view::npos) return std::nullopt;
  std::string cleaned = paths::clean(value);
  if (paths::isAbsolute(cleaned)) return cleaned;
  std::string current(256, '\0');
  while (::getcwd(current.data(), current.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    current.resize(current.size() * 2);
  }
  current.resize(current.find('\0'));
  return paths::join(current, cleaned);
}

}  // namespace

std::string_view imageContentType(std::string_view path) {
  // The extension runs from the last dot after the last separator.
  const std::size_t dot = path.find_last_of("./\\");
  if (dot != std::string_view::npos && path[dot] == '.') {
    std::string extension(path.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    for (const auto& [known, type] : kImageTypes) {
      if (extension == known) return type;
    }
  }
  return "application/octet-stream";
}

http::Response serveLocalImage(const http::Request& request) {
  const std::optional<std::string> value = url::queryValue(request.query, "path");
  if (!value || value->empty()) return http::textResponse(400, "path parameter is required");
  const std::optional<std::string> path = absolutePath(*value);
  if (!path) return http::textResponse(400, "invalid path");

  struct stat status {};
  if (::stat(path->c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    return http::textResponse(404, "file not found");
  }

  http::Response answer;
  answer.setHeader("Content-Type", std::string(imageContentType(*path)));
  answer.setHeader("Cache-Control", "public, max-age=3600");
  answer.setHeader("Access-Control-Allow-Origin", "*");
  return http::serveFile(request, *path, std::move(answer));
}

}  // namespace morvel
