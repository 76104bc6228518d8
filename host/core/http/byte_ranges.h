// The Range request header ("bytes=0-9,20-"), resolved against a file size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace morvel::http {

struct ByteRange {
  std::uint64_t start = 0;
  std::uint64_t length = 0;
};

struct RangeRequest {
  enum class Kind {
    Whole,           // no usable Range: answer with the whole file
    Parts,           // `ranges` holds one or more satisfiable ranges
    Invalid,         // malformed byte ranges: 416
    NotSatisfiable,  // every range starts past the end: 416
  };
  Kind kind = Kind::Whole;
  std::vector<ByteRange> ranges;
};

// More ranges than this in one header are ignored as a whole, like a set
// that asks for more bytes than the file holds: such requests cost far more
// to answer than the file itself.
inline constexpr std::size_t kMaxRanges = 100;

RangeRequest parseRange(std::string_view header, std::uint64_t size);

}  // namespace morvel::http
