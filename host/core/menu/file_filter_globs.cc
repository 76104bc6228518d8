/*
 * Splits a semicolon-separated pattern list, trims each entry and widens its letters into
 * two-character bracket sets, so that a case-sensitive matcher accepts either case.
 */
#include "menu/file_filter_globs.h"

#include <cctype>

#include "support/ascii.h"

namespace morvel {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

std::string caseInsensitive(std::string_view pattern) {
  std::string glob;
  for (const char c : pattern) {
    if (ascii::isLetter(c)) {
      glob += '[';
      glob += ascii::toLower(c);
      glob += ascii::toUpper(c);
      glob += ']';
    } else {
      // Digits, dots and wildcards are copied as they are, so "*" keeps its meaning.
      glob += c;
    }
  }
  return glob;
}

}  // namespace

std::vector<std::string> filterGlobs(std::string_view patternList) {
  std::vector<std::string> globs;
  while (true) {
    const std::size_t end = patternList.find(';');
    const std::string_view pattern = trimmed(patternList.substr(0, end));
    if (pattern == "*.*") {
      globs.emplace_back("*");
    } else if (!pattern.empty()) {
      globs.push_back(caseInsensitive(pattern));
    }
    // The test follows the handling of the entry, so a list without a semicolon still yields its
    // one glob.
    if (end == std::string_view::npos) break;
    patternList.remove_prefix(end + 1);
  }
  return globs;
}

}  // namespace morvel
