/*
 * Checks an address in stages and returns the first reason found to refuse it: NUL and UTF-8
 * validity, then each code point, then percent escapes, then the scheme and, for http and https,
 * the host. The order matters, because the decoder reads continuation bytes without checking the
 * bounds and relies on the UTF-8 test before it.
 */
#include "menu/address_check.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "support/ascii.h"
#include "support/utf8.h"

namespace morvel {
namespace {

constexpr std::string_view kForbiddenPunctuation = " `;|$\\<>*{}[]()~!";

bool isSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Decodes valid UTF-8 (checked by the caller) one code point at a time.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return text[at++];
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // The mask keeps the lead byte's payload bits: for length 3, 0x7F >> 3 is 0x0F. The bytes E2 80
  // A8 thus give 2, then 0x80, then 0x2028.
  char32_t point = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) point = (point << 6) | (byte(at + i) & 0x3F);
  at += length;
  return point;
}

bool isUnicodeSpace(char32_t c) {
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool isZeroWidthOrDirectionMark(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || c == 0x2060 ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x061C;
}

// The reason a character makes the address unusable, or "".
std::string_view characterReason(char32_t c) {
  if (c == 0) return "holding a NUL character";
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return "holding a control character";
  // The range test must come first, since the cast to char would fold larger code points onto
  // ASCII: 0x13B would turn into ';'.
  if (c < 0x80 && kForbiddenPunctuation.find(static_cast<char>(c)) != std::string_view::npos) {
    if (c == ' ') return "holding a blank";
    return "holding one of the characters `;|$\\<>*{}[]()~!";
  }
  if (c == 0x2028 || c == 0x2029) return "holding a line or paragraph separator";
  if (c == 0xFEFF) return "holding a byte-order mark";
  if (isUnicodeSpace(c)) return "holding a Unicode space";
  if (isZeroWidthOrDirectionMark(c)) return "holding a zero-width or direction mark";
  return "";
}

bool hasValidPercentEscapes(std::string_view address) {
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (address[i] != '%') continue;
    // Both digits must lie inside the text: for "a%4", i + 2 is 3, equal to the size, so the
    // escape is bad.
    if (i + 2 >= address.size() || !std::isxdigit(static_cast<unsigned char>(address[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(address[i + 2]))) {
      return false;
    }
  }
  return true;
}

// The host of a "scheme://authority/..." address: the authority without
// user information and port. Empty when there is no authority.
std::string_view hostOf(std::string_view rest) {
  if (!rest.starts_with("//")) return {};
  std::string_view authority = rest.substr(2);
  // Without a delimiter find_first_of gives npos, and substr keeps the whole rest as the
  // authority.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  // The port is cut after the user information is gone, so a password's colon is not taken for it:
  // "u:p@host:80" gives "host".
  return authority.substr(0, authority.find(':'));
}

}  // namespace

Status checkBrowserAddress(std::string_view address) {
  if (address.find('\0') != std::string_view::npos) return Error{"holding a NUL character"};
  if (!utf8::isValid(address)) return Error{"that does not parse: not UTF-8"};
  for (std::size_t at = 0; at < address.size();) {
    const std::string_view reason = characterReason(nextCodePoint(address, at));
    if (!reason.empty()) return Error{std::string(reason)};
  }
  if (!hasValidPercentEscapes(address)) return Error{"that does not parse: a bad percent escape"};

  const std::size_t colon = address.find(':');
  // A missing colon yields an empty scheme, so it gets the same refusal as an address that starts
  // with a colon.
  const std::string_view scheme = address.substr(0, colon == std::string_view::npos ? 0 : colon);
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0])) ||
      !std::all_of(scheme.begin(), scheme.end(), isSchemeChar)) {
    return Error{"without a scheme"};
  }
  // Lower-casing first makes "JavaScript" and "FILE" match the names below.
  const std::string name = ascii::toLower(scheme);
  if (name == "javascript" || name == "data" || name == "file" || name == "ftp") {
    return Error{"with the scheme " + name};
  }
  if ((name == "http" || name == "https") && hostOf(address.substr(colon + 1)).empty()) {
    return Error{"without a host"};
  }
  return {};
}

}  // namespace morvel
