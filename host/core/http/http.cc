#include "http/http.h"

#include <algorithm>
#include <cctype>

namespace morvel::http {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool sameHeaderName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view headerValue(const Headers& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (sameHeaderName(key, name)) return value;
  }
  return {};
}

void Response::setHeader(std::string_view name, std::string value) {
  removeHeader(name);
  headers.emplace_back(std::string(name), std::move(value));
}

void Response::removeHeader(std::string_view name) {
  std::erase_if(headers, [&](const auto& header) { return sameHeaderName(header.first, name); });
}

Response textResponse(int status, std::string_view text) {
  Response response;
  response.status = status;
  response.setHeader("Content-Type", "text/plain; charset=utf-8");
  response.setHeader("X-Content-Type-Options", "nosniff");
  response.body = std::string(text) + "\n";
  return response;
}

bool decodePath(std::string_view encoded, std::string& decoded) {
  decoded.clear();
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      decoded.push_back(encoded[i]);
      continue;
    }
    const int high = i + 1 < encoded.size() ? hexValue(encoded[i + 1]) : -1;
    const int low = i + 2 < encoded.size() ? hexValue(encoded[i + 2]) : -1;
    if (high < 0 || low < 0) return false;
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return true;
}

void splitTarget(std::string_view target, std::string& path, std::string& query) {
  const std::size_t mark = target.find('?');
  path = std::string(target.substr(0, mark));
  query = mark == std::string_view::npos ? std::string() : std::string(target.substr(mark + 1));
}

}  // namespace morvel::http
