/*
 * Compares dotted versions as lists of numbers rather than as text, so that 120 ranks above 94.
 * numbersOf parses each side up to the first thing that is no number, and isVersionAtLeast lets
 * the first differing position decide.
 */
#include "support/dotted_version.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace morvel {
namespace {

// The leading numbers; nullopt when the text starts with none. A number too
// large for the counter keeps its largest value.
std::optional<std::vector<unsigned long long>> numbersOf(std::string_view version) {
  std::vector<unsigned long long> numbers;
  std::size_t at = 0;
  while (at < version.size() && version[at] >= '0' && version[at] <= '9') {
    unsigned long long number = 0;
    for (; at < version.size() && version[at] >= '0' && version[at] <= '9'; ++at) {
      const unsigned digit = static_cast<unsigned>(version[at] - '0');
      // Tests before multiplying, so the sum cannot wrap; once at the maximum, every further digit
      // keeps it there.
      number = number > (~0ULL - digit) / 10 ? ~0ULL : number * 10 + digit;
    }
    numbers.push_back(number);
    // A closing dot ends the list, so "94." reads as 94.
    if (at + 1 >= version.size() || version[at] != '.') break;
    ++at;
  }
  if (numbers.empty()) return std::nullopt;
  return numbers;
}

}  // namespace

bool isVersionAtLeast(std::string_view version, std::string_view minimum) {
  const std::optional<std::vector<unsigned long long>> have = numbersOf(version);
  const std::optional<std::vector<unsigned long long>> need = numbersOf(minimum);
  // Checked before `need`: an unreadable version fails even against an unreadable minimum.
  if (!have) return false;
  if (!need) return true;
  const std::size_t count = std::max(have->size(), need->size());
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned long long a = i < have->size() ? (*have)[i] : 0;
    const unsigned long long b = i < need->size() ? (*need)[i] : 0;
    if (a != b) return a > b;
  }
  return true;
}

}  // namespace morvel
