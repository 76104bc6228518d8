// The small HTTP model between the shell's page server and the core: a
// request as the web view made it, and a whole answer held in memory.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvel::http {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Case-insensitive header name comparison.
bool sameHeaderName(std::string_view a, std::string_view b);

// The first value of a header, or "" when absent.
std::string_view headerValue(const Headers& headers, std::string_view name);

struct Request {
  std::string method = "GET";
  std::string path;   // as sent, still percent-encoded
  std::string query;  // the text after "?", without it
  Headers headers;
  std::string body;
};

struct Response {
  int status = 200;
  Headers headers;
  std::string body;
  // Embedded files are answered without a copy: when set, this is the body.
  std::string_view staticBody;
  bool hasStaticBody = false;

  std::string_view bodyView() const { return hasStaticBody ? staticBody : body; }

  // Sets a header, replacing every earlier value of that name.
  void setHeader(std::string_view name, std::string value);
  void removeHeader(std::string_view name);
  std::string_view header(std::string_view name) const { return headerValue(headers, name); }
};

// A plain-text answer: the text and a line feed, typed as text.
Response textResponse(int status, std::string_view text);

// Turns `response` into that plain-text answer, keeping its other headers.
void setPlainText(Response& response, int status, std::string_view text);

// An answer to HEAD keeps its headers and loses its body, error texts
// included.
void dropBodyOfHead(const Request& request, Response& response);

// Percent-decodes a URL path; false when an escape is malformed.
bool decodePath(std::string_view encoded, std::string& decoded);

// Splits "/a/b?x=1" into path and query.
void splitTarget(std::string_view target, std::string& path, std::string& query);

}  // namespace morvel::http
