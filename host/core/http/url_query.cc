/*
 * Encodes and decodes URL query values byte by byte. The encoder writes straight into the caller's
 * string, using a table of the bytes that stay as they are. The lookup walks the query piece by
 * piece and decodes a name before comparing it, and a value only once its name matches.
 */
#include "http/url_query.h"

#include <array>

#include "support/ascii.h"

namespace morvel::url {
namespace {

constexpr bool keptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

// + as a blank, %XX as its byte; nullopt on a malformed escape.
std::optional<std::string> unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c != '%') {
      out.push_back(c);
    } else {
      // An escape cut off by the end of the text yields -1 and so fails like one with a wrong
      // digit.
      const int high = i + 1 < text.size() ? ascii::hexDigitValue(text[i + 1]) : -1;
      const int low = i + 2 < text.size() ? ascii::hexDigitValue(text[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      out.push_back(static_cast<char>(high * 16 + low));
      // The loop's own step passes the third character. Decoded bytes are not read again, so
      // "%2541" gives "%41".
      i += 2;
    }
  }
  return out;
}

}  // namespace

std::string encodeQueryValue(std::string_view value) {
  std::string out;
  out.reserve(value.size() + value.size() / 2);
  appendQueryValue(out, value);
  return out;
}

void appendQueryValue(std::string& out, std::string_view value) {
  static constexpr auto kKept = [] {
    std::array<bool, 256> kept{};
    for (int c = 0; c < 256; ++c) kept[c] = keptAsIs(static_cast<unsigned char>(c));
    return kept;
  }();
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Written straight into room for the longest encoding, then cut to size.
  const std::size_t start = out.size();
  // May move the buffer, so `begin` is taken afterwards and `value` must not view `out`.
  out.resize(start + 3 * value.size());
  char* const begin = out.data() + start;
  char* write = begin;
  for (const char c : value) {
    // A plain char may be negative and would index outside the table.
    const auto byte = static_cast<unsigned char>(c);
    if (kKept[byte]) {
      *write++ = c;
    } else if (byte == ' ') {
      *write++ = '+';
    } else {
      write[0] = '%';
      write[1] = kHex[byte >> 4];
      write[2] = kHex[byte & 0x0F];
      write += 3;
    }
  }
  // "a b/" gets room for 12 bytes and writes "a+b%2F", so 6 remain.
  out.resize(start + static_cast<std::size_t>(write - begin));
}

std::optional<std::string> queryValue(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Tested before decoding, so a semicolon written as %3B is accepted.
    if (piece.empty() || piece.find(';') != std::string_view::npos) continue;

    const std::size_t equals = piece.find('=');
    const std::optional<std::string> key = unescape(piece.substr(0, equals));
    if (!key || *key != name) continue;
    // A piece without "=" has an empty value, which differs from nullopt.
    std::optional<std::string> value =
        unescape(equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1));
    // A malformed value moves on to the next piece: "path=%zz&path=a" gives "a".
    if (value) return value;
  }
  return std::nullopt;
}

}  // namespace morvel::url
