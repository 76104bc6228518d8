// The image addresses of a srcset attribute ("a.png 1x, b.png 2x"), found
// the way HTML splits the list, so that each can be rewritten in place.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace morvel {

struct TextSpan {
  std::size_t start;
  std::size_t length;
};

// Where each candidate's address stands in the attribute's `value`. An
// address runs to the next white space (a data: address may hold commas);
// commas that end it belong to the list, and descriptors are skipped up to
// the comma after them that is outside parentheses.
std::vector<TextSpan> srcsetAddresses(std::string_view value);

}  // namespace morvel
