/*
 * Scans the list once from left to right, recording offsets into `value` rather than copies:
 * "a.png 1x, b.png 2x" gives {0, 5} and {10, 5}.
 */
#include "images/srcset.h"

namespace morvel {
namespace {

bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

}  // namespace

std::vector<TextSpan> srcsetAddresses(std::string_view value) {
  std::vector<TextSpan> addresses;
  std::size_t at = 0;
  while (true) {
    while (at < value.size() && (isHtmlSpace(value[at]) || value[at] == ',')) ++at;
    if (at == value.size()) break;
    const std::size_t start = at;
    while (at < value.size() && !isHtmlSpace(value[at])) ++at;
    std::size_t end = at;
    // A trailing comma means the candidate has no descriptors, so the descriptor scan must be
    // skipped or it would swallow the next address.
    if (value[end - 1] == ',') {
      while (end > start && value[end - 1] == ',') --end;
    } else {
      bool inParentheses = false;
      for (; at < value.size(); ++at) {
        const char c = value[at];
        if (c == '(') inParentheses = true;
        if (c == ')') inParentheses = false;
        if (c == ',' && !inParentheses) break;
      }
    }
    if (end > start) addresses.push_back({start, end - start});
  }
  return addresses;
}

}  // namespace morvel
