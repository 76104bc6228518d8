/*
 * Resolves a Range header against a file size into start and length pairs that lie inside the
 * file. parseRange splits the list at its commas and parseCount reads each number. One malformed
 * range makes the whole header invalid, while a well-formed range outside the file is merely left
 * out. The ranges keep the header's order and may overlap.
 */
#include "http/byte_ranges.h"

#include <limits>
#include <optional>

#include "support/ascii.h"

namespace morvel::http {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Decimal digits only; values past 64 bits saturate, since any position
// beyond the file's end means the same as the end.
std::optional<std::uint64_t> parseCount(std::string_view text) {
  if (text.empty()) return std::nullopt;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // The test comes before the multiplication, so the value cannot wrap; once at the maximum it
    // stays there for every further digit.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return value;
}

}  // namespace

RangeRequest parseRange(std::string_view header, std::uint64_t size) {
  RangeRequest request;
  constexpr std::string_view kUnit = "bytes=";
  // Range units are case-insensitive; a unit other than bytes is not
  // understood, and so ignored.
  if (header.size() < kUnit.size() ||
      !ascii::equalsIgnoringCase(header.substr(0, kUnit.size()), kUnit)) {
    return request;
  }

  bool noOverlap = false;
  std::size_t specs = 0;
  std::string_view rest = header.substr(kUnit.size());
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view spec = trim(rest.substr(0, comma));
    if (!spec.empty()) {
      // Empty entries are not counted, and the ranges gathered so far are given up with the rest.
      if (++specs > kMaxRanges) return RangeRequest{};
      const std::size_t dash = spec.find('-');
      if (dash == std::string_view::npos) return {RangeRequest::Kind::Invalid, {}};
      const std::string_view first = trim(spec.substr(0, dash));
      const std::string_view last = trim(spec.substr(dash + 1));
      if (first.empty()) {
        // The last N bytes; none at all, or of an empty file, is nothing to send.
        const std::optional<std::uint64_t> suffix = parseCount(last);
        if (!suffix) return {RangeRequest::Kind::Invalid, {}};
        if (*suffix == 0 || size == 0) {
          noOverlap = true;
        } else {
          // With size 10, "-4" gives start 6 and length 4, and "-20" is cut to the whole file,
          // start 0 and length 10.
          const std::uint64_t length = *suffix < size ? *suffix : size;
          request.ranges.push_back({size - length, length});
        }
      } else {
        const std::optional<std::uint64_t> start = parseCount(first);
        if (!start) return {RangeRequest::Kind::Invalid, {}};
        // The last position is inclusive, and an empty file must not compute 0 - 1. With size 10,
        // both "5-" and "5-99" end at 9 and give start 5, length 5.
        std::uint64_t end = size == 0 ? 0 : size - 1;
        if (!last.empty()) {
          const std::optional<std::uint64_t> given = parseCount(last);
          if (!given || *given < *start) return {RangeRequest::Kind::Invalid, {}};
          if (*given < end) end = *given;
        }
        // For an empty file this holds for every start, so the placeholder end of 0 is not used.
        if (*start >= size) {
          noOverlap = true;
        } else {
          request.ranges.push_back({*start, end - *start + 1});
        }
      }
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }

  // One range inside the file is enough: with size 10, "bytes=0-1,50-60" yields just start 0,
  // length 2. A header with no entries at all, "bytes=", stays Whole.
  if (!request.ranges.empty()) {
    request.kind = RangeRequest::Kind::Parts;
  } else if (noOverlap) {
    request.kind = RangeRequest::Kind::NotSatisfiable;
  }
  return request;
}

}  // namespace morvel::http
