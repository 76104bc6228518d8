/*
 * Turns a document's raw bytes into UTF-8, judging the encoding only by the mark they open with.
 * documentText chooses the route: it cuts off a UTF-8 mark, sends what follows a UTF-16 mark
 * through decodeUtf16, and returns other bytes unchanged. decodeUtf16 settles surrogates first, so
 * appendUtf8 is handed only whole code points.
 */
#include "support/document_encoding.h"

#include <cstdint>
#include <string_view>

namespace morvel {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

// Picks the length by range and does not check for surrogates itself; decodeUtf16 replaces lone
// ones before calling. U+FFFD takes the three-byte branch and becomes EF BF BD.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// `units` is the text after the byte-order mark.
std::string decodeUtf16(std::string_view units, bool bigEndian) {
  const auto unitAt = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<std::uint8_t>(units[i]);
    const auto second = static_cast<std::uint8_t>(units[i + 1]);
    return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
  };
  std::string out;
  // Two bytes give at most three; room for one more, as the reader keeps.
  out.reserve(units.size() / 2 * 3 + 4);
  std::size_t i = 0;
  // Written as i + 1 < size, since size - 1 would wrap round on empty text.
  for (; i + 1 < units.size(); i += 2) {
    const char32_t unit = unitAt(i);
    // The i + 3 test makes sure the second unit is complete before unitAt reads it.
    if (isHighSurrogate(unit) && i + 3 < units.size() && isLowSurrogate(unitAt(i + 2))) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
      i += 2;
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      // Only this unit is consumed; the one after it is decoded on its own.
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  if (i < units.size()) appendUtf8(out, kReplacement);  // half a unit at the end
  return out;
}

}  // namespace

std::string documentText(std::string bytes) {
  const std::string_view text(bytes);
  if (text.starts_with(kUtf8Mark)) {
    // `text` views `bytes`, so it must not be read after this.
    bytes.erase(0, kUtf8Mark.size());  // in place: the buffer and its room stay
    return bytes;
  }
  if (text.starts_with(kLittleEndianMark)) return decodeUtf16(text.substr(2), false);
  if (text.starts_with(kBigEndianMark)) return decodeUtf16(text.substr(2), true);
  return bytes;
}

}  // namespace morvel
