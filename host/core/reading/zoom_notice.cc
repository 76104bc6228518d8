#include "reading/zoom_notice.h"

#include <charconv>
#include <system_error>

namespace morvel {

std::string zoomNoticeScript(double level) {
  char number[32];
  // The shortest text that reads back as the same level: 0.67, not 0.67000000000000004.
  const auto [end, error] = std::to_chars(number, number + sizeof number, level);
  const std::string text = error == std::errc() ? std::string(number, end) : "1";
  return "dispatchEvent(new CustomEvent(\"morvel:zoom\", {detail: {level: " + text + "}}));";
}

}  // namespace morvel
