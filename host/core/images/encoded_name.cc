#include "images/encoded_name.h"

#include "support/ascii.h"

namespace morvel {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The byte of the escape at `text[at]`, or -1 when none stands there or it
// must stay as written.
int escapedByte(std::string_view text, std::size_t at) {
  if (text[at] != '%' || at + 2 >= text.size()) return -1;
  const int high = ascii::hexDigitValue(text[at + 1]);
  const int low = ascii::hexDigitValue(text[at + 2]);
  if (high < 0 || low < 0) return -1;
  const int byte = high * 16 + low;
  // A colon would make "C%3Ax.png" below the folder "." name drive C.
  if (byte == 0 || byte == ':' || isSeparator(static_cast<char>(byte))) return -1;
  return byte;
}

// One element (no separators in it), decoded onto `out`; true when an
// escape was decoded.
bool appendDecodedElement(std::string& out, std::string_view element) {
  const std::size_t start = out.size();
  bool decoded = false;
  for (std::size_t i = 0; i < element.size(); ++i) {
    const int byte = escapedByte(element, i);
    if (byte < 0) {
      out.push_back(element[i]);
    } else {
      out.push_back(static_cast<char>(byte));
      decoded = true;
      i += 2;
    }
  }
  // Windows takes the dots and blanks at an element's end away, so "..%20"
  // would climb like "..".
  const std::string_view result = std::string_view(out).substr(start);
  if (decoded && result.find_first_not_of(". ") == std::string_view::npos) {
    out.resize(start);
    out.append(element);
    return false;
  }
  return decoded;
}

}  // namespace

std::optional<std::string> percentDecodedReference(std::string_view reference) {
  if (reference.find('%') == std::string_view::npos) return std::nullopt;
  std::string out;
  out.reserve(reference.size());
  bool decoded = false;
  std::size_t start = 0;
  while (start <= reference.size()) {
    std::size_t end = start;
    while (end < reference.size() && !isSeparator(reference[end])) ++end;
    decoded |= appendDecodedElement(out, reference.substr(start, end - start));
    if (end < reference.size()) out.push_back(reference[end]);
    start = end + 1;
  }
  if (!decoded) return std::nullopt;
  return out;
}

}  // namespace morvel
