#include "support/utf8.h"

#include <cstdint>

namespace morvel::utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid sequence starting at text[i], or 0 when text[i] is not
// the start of one. Follows the well-formed byte table of Unicode (table 3-7).
std::size_t validSequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length;
  std::uint8_t low = 0x80, high = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlongs
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlongs
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

// Skips the ASCII prefix eight bytes at a time; documents are mostly ASCII.
std::size_t asciiPrefix(std::string_view text, std::size_t i) {
  while (i + 8 <= text.size()) {
    std::uint64_t chunk = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      chunk |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(text[i + k])) << (8 * k);
    }
    if (chunk & 0x8080808080808080ULL) break;
    i += 8;
  }
  return i;
}

}  // namespace

bool isValid(std::string_view text) {
  std::size_t i = 0;
  while ((i = asciiPrefix(text, i)) < text.size()) {
    const std::size_t length = validSequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string replaceInvalid(std::string_view text) {
  if (isValid(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t run = asciiPrefix(text, i);
    out.append(text.substr(i, run - i));
    i = run;
    if (i >= text.size()) break;
    const std::size_t length = validSequenceLength(text, i);
    if (length == 0) {
      out.append(kReplacement);
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace morvel::utf8
