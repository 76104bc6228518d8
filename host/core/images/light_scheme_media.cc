/*
 * Rewrites a media list one comma-separated query at a time, so that its colour scheme conditions
 * are settled in favour of a light page. A list that never names the feature yields nullopt before
 * any parsing. Otherwise each query is split into its "and" parts, scheme parts are removed or
 * decide the result, and the remaining parts are joined again. A query with a part outside the
 * simple grammar comes back as written, so no condition is lost by a partial rewrite.
 */
#include "images/light_scheme_media.h"

#include <vector>

#include "support/ascii.h"

namespace morvel {
namespace {

using ascii::equalsIgnoringCase;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// A plain substring search, so it may also hit inside a nested condition; queryForLightPage then
// returns that query as it stands.
bool mentionsScheme(std::string_view media) {
  constexpr std::string_view kFeature = "prefers-color-scheme";
  for (std::size_t at = 0; at + kFeature.size() <= media.size(); ++at) {
    if (startsWithIgnoringCase(media.substr(at), kFeature)) return true;
  }
  return false;
}

// The parts of a query between its top-level "and"s, trimmed.
std::vector<std::string_view> conjuncts(std::string_view query) {
  std::vector<std::string_view> parts;
  // The depth keeps an "and" inside parentheses from splitting its condition.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at < query.size(); ++at) {
    if (query[at] == '(') ++depth;
    if (query[at] == ')') --depth;
    // The word needs white space on both sides, so "screen and (color)" splits at 7 into "screen"
    // and "(color)", while "band" or "and(" does not split.
    if (depth == 0 && at > 0 && isSpace(query[at - 1]) && at + 4 <= query.size() &&
        equalsIgnoringCase(query.substr(at, 3), "and") && isSpace(query[at + 3])) {
      parts.push_back(trimmed(query.substr(start, at - start)));
      start = at + 3;
    }
  }
  parts.push_back(trimmed(query.substr(start)));
  return parts;
}

enum class Scheme { None, Light, Dark };

// "(prefers-color-scheme: dark)", in any case and spacing.
Scheme schemeOf(std::string_view part) {
  if (part.size() < 2 || part.front() != '(' || part.back() != ')') return Scheme::None;
  std::string_view inside = trimmed(part.substr(1, part.size() - 2));
  constexpr std::string_view kFeature = "prefers-color-scheme";
  // A feature without a value, "(prefers-color-scheme)", ends as None below and is then kept like
  // an ordinary feature.
  if (!startsWithIgnoringCase(inside, kFeature)) return Scheme::None;
  inside = trimmed(inside.substr(kFeature.size()));
  if (inside.empty() || inside.front() != ':') return Scheme::None;
  inside = trimmed(inside.substr(1));
  if (equalsIgnoringCase(inside, "light")) return Scheme::Light;
  if (equalsIgnoringCase(inside, "dark")) return Scheme::Dark;
  return Scheme::None;
}

// One media feature in parentheses, with none inside.
bool isFeature(std::string_view part) {
  return part.size() >= 2 && part.front() == '(' && part.back() == ')' &&
         part.substr(1, part.size() - 2).find_first_of("()") == std::string_view::npos;
}

bool isMediaType(std::string_view part) {
  if (part.empty()) return false;
  for (const char c : part) {
    if (!ascii::isLetter(c) && c != '-') return false;
  }
  return true;
}

std::string queryForLightPage(std::string_view query) {
  std::string_view modifier;
  std::string_view rest = query;
  // Both words are compared with the start of the whole query, so at most one of them becomes the
  // modifier.
  for (const std::string_view word : {std::string_view("not"), std::string_view("only")}) {
    if (startsWithIgnoringCase(query, word) && query.size() > word.size() &&
        isSpace(query[word.size()])) {
      modifier = query.substr(0, word.size());
      rest = trimmed(query.substr(word.size()));
    }
  }
  std::vector<std::string_view> kept;
  bool dark = false;
  const std::vector<std::string_view> parts = conjuncts(rest);
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const Scheme scheme = schemeOf(parts[index]);
    if (scheme != Scheme::None) {
      // No early return here: a later part that can't be read must still leave the whole query as
      // written.
      dark = dark || scheme == Scheme::Dark;
    } else if (isFeature(parts[index]) || (index == 0 && isMediaType(parts[index]))) {
      kept.push_back(parts[index]);
    } else {
      return std::string(query);
    }
  }
  const bool negated = equalsIgnoringCase(modifier, "not");
  // A false part makes the whole conjunction false, whatever the kept parts say, and "not" turns
  // that into a match for everything.
  if (dark) return negated ? "all" : "not all";
  if (kept.empty()) return negated ? "not all" : "all";
  // "only screen and (prefers-color-scheme: light)" keeps just "screen" and gives "only screen".
  std::string out(modifier);
  for (std::size_t index = 0; index < kept.size(); ++index) {
    if (index > 0) {
      out += " and ";
    } else if (!modifier.empty()) {
      out += ' ';
    }
    out += kept[index];
  }
  return out;
}

}  // namespace

std::optional<std::string> mediaForLightPage(std::string_view media) {
  if (!mentionsScheme(media)) return std::nullopt;
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t comma = media.find(',', start);
    if (start > 0) out += ", ";
    // For the last query `comma` is npos, and substr cuts the oversized count at the end of the
    // text.
    out += queryForLightPage(trimmed(media.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace morvel
