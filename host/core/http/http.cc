/*
 * Holds the helpers for headers, plain text answers and request targets. Header names compare
 * without regard to case throughout, and the setters of Response go through removal first, so a
 * set header occurs once.
 */
#include "http/http.h"

#include "support/ascii.h"

namespace morvel::http {

bool sameHeaderName(std::string_view a, std::string_view b) {
  return ascii::equalsIgnoringCase(a, b);
}

std::string_view headerValue(const Headers& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    // The first match wins, and the view points into `headers`, so it must not outlive a change to
    // them. An absent header and an empty one look the same.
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
  setPlainText(response, status, text);
  return response;
}

void setPlainText(Response& response, int status, std::string_view text) {
  response.status = status;
  response.setHeader("Content-Type", "text/plain; charset=utf-8");
  response.setHeader("X-Content-Type-Options", "nosniff");
  response.body = std::string(text) + "\n";
  response.hasStaticBody = false;
}

void dropBodyOfHead(const Request& request, Response& response) {
  // Headers stay as they are, so a Content-Length set earlier still describes the body GET would
  // get.
  if (request.method != "HEAD") return;
  response.body.clear();
  response.staticBody = {};
  response.hasStaticBody = false;
}

bool decodePath(std::string_view encoded, std::string& decoded) {
  decoded.clear();
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      decoded.push_back(encoded[i]);
      continue;
    }
    // A "%" too near the end counts as a bad digit, without reading past the text.
    const int high = i + 1 < encoded.size() ? ascii::hexDigitValue(encoded[i + 1]) : -1;
    const int low = i + 2 < encoded.size() ? ascii::hexDigitValue(encoded[i + 2]) : -1;
    // `decoded` then holds just the part before the bad escape, so callers must not use it.
    if (high < 0 || low < 0) return false;
    // "%41" gives 4 * 16 + 1 = 65, "A". A "+" is left alone.
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return true;
}

void splitTarget(std::string_view target, std::string& path, std::string& query) {
  // Only the first "?" splits: "/a?b?c" gives "/a" and "b?c".
  const std::size_t mark = target.find('?');
  path = std::string(target.substr(0, mark));
  query = mark == std::string_view::npos ? std::string() : std::string(target.substr(mark + 1));
}

}  // namespace morvel::http
