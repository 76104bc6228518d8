#include "image_rewrite.h"

#include <re2/re2.h>

#include "url_query.h"

namespace morvel {
namespace {

using re2::StringPiece;

// Every byte is one character: the patterns are ASCII, and a document that
// is not valid UTF-8 must still be matched byte for byte.
RE2::Options byteOptions() {
  RE2::Options options;
  options.set_encoding(RE2::Options::EncodingLatin1);
  options.set_log_errors(false);
  return options;
}

// 1: alt text, 2: target (up to the first closing parenthesis).
const RE2& markdownImagePattern() {
  static const RE2 pattern(R"(!\[([^\]]*)\]\(([^)]+)\))", byteOptions());
  return pattern;
}

// 1: the value of the last src attribute with a quoted value.
const RE2& htmlImagePattern() {
  static const RE2 pattern(R"(<img\s+[^>]*src=["']([^"']+)["'][^>]*>)", byteOptions());
  return pattern;
}

const RE2& srcAttributePattern() {
  static const RE2 pattern(R"(src=["']([^"']+)["'])", byteOptions());
  return pattern;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool isRemoteOrInline(std::string_view reference) {
  for (const std::string_view prefix : {"http://", "https://", "data:", "file://"}) {
    if (reference.starts_with(prefix)) return true;
  }
  return false;
}

// Where the path sits inside a Markdown image's target: normally the whole
// target, but a destination in angle brackets or one followed by a quoted
// title is only the destination, so that the brackets and the title stay
// what they are.
struct TargetSplit {
  std::size_t start;
  std::size_t length;
};

// `rest` must be empty or blanks, a quoted title and blanks.
bool isTitleTail(std::string_view rest) {
  std::size_t end = rest.size();
  while (end > 0 && isBlank(rest[end - 1])) --end;
  if (end == 0) return true;
  std::size_t begin = 0;
  while (begin < end && isBlank(rest[begin])) ++begin;
  if (begin == 0 || end - begin < 2) return false;
  const char quote = rest[begin];
  if ((quote != '"' && quote != '\'') || rest[end - 1] != quote) return false;
  return rest.substr(begin + 1, end - begin - 2).find(quote) == std::string_view::npos;
}

TargetSplit splitTarget(std::string_view target) {
  std::size_t lead = 0;
  while (lead < target.size() && isBlank(target[lead])) ++lead;

  if (lead < target.size() && target[lead] == '<') {
    const std::size_t close = target.find_first_of("<>\n", lead + 1);
    if (close != std::string_view::npos && target[close] == '>' && close > lead + 1 &&
        isTitleTail(target.substr(close + 1))) {
      return {lead + 1, close - lead - 1};
    }
    return {0, target.size()};
  }

  // A title is the last quoted text, after a blank.
  std::size_t end = target.size();
  while (end > lead && isBlank(target[end - 1])) --end;
  if (end > lead + 1 && (target[end - 1] == '"' || target[end - 1] == '\'')) {
    const std::size_t open = target.rfind(target[end - 1], end - 2);
    if (open != std::string_view::npos && open > lead && isBlank(target[open - 1])) {
      std::size_t destinationEnd = open;
      while (destinationEnd > lead && isBlank(target[destinationEnd - 1])) --destinationEnd;
      if (destinationEnd > lead) return {lead, destinationEnd - lead};
    }
  }
  return {0, target.size()};
}

// Appends the Markdown image `piece` with its target (a part of the piece)
// rewritten.
void appendMarkdownImage(std::string& out, StringPiece piece, StringPiece target,
                         std::string_view basePath, paths::Flavour flavour) {
  const std::string_view whole(piece.data(), piece.size());
  const std::string_view targetText(target.data(), target.size());
  const TargetSplit split = splitTarget(targetText);
  const std::string_view reference = targetText.substr(split.start, split.length);
  if (isRemoteOrInline(reference)) {
    out.append(whole);
    return;
  }
  const std::size_t targetStart = static_cast<std::size_t>(target.data() - piece.data());
  out.append(whole.substr(0, targetStart + split.start));
  out += localImageUrl(paths::join(basePath, reference, flavour));
  out.append(whole.substr(targetStart + split.start + split.length));
}

void appendHtmlImage(std::string& out, StringPiece piece, StringPiece source,
                     std::string_view basePath, paths::Flavour flavour) {
  const std::string_view whole(piece.data(), piece.size());
  const std::string_view reference(source.data(), source.size());
  if (isRemoteOrInline(reference)) {
    out.append(whole);
    return;
  }
  // Every src= in the tag, data-src included, gets the URL of this one.
  const std::string attribute =
      "src=\"" + localImageUrl(paths::join(basePath, reference, flavour)) + "\"";
  StringPiece match;
  std::size_t copied = 0;
  while (srcAttributePattern().Match(piece, copied, piece.size(), RE2::UNANCHORED, &match, 1)) {
    const auto start = static_cast<std::size_t>(match.data() - piece.data());
    out.append(whole.substr(copied, start - copied));
    out += attribute;
    copied = start + match.size();
  }
  out.append(whole.substr(copied));
}

// One pass: every non-overlapping match, left to right, replaced by
// `append`. A match can only begin where `opener` stands, so the text is
// searched for that first and RE2 runs from there; when RE2 finds nothing
// from a position on, there is nothing further in the text at all.
template <typename Append>
std::string replaceMatches(std::string_view text, const RE2& pattern, std::string_view opener,
                           Append append) {
  std::string out;
  std::size_t copied = 0;
  std::size_t from = 0;
  const StringPiece subject(text.data(), text.size());
  const int count = pattern.NumberOfCapturingGroups() + 1;
  StringPiece found[3];  // the whole match, then the groups; the last is the reference
  while ((from = text.find(opener, from)) != std::string_view::npos) {
    // Most candidates are matches: try there first. After a miss, one
    // search from the next byte finds the next match or proves there is none.
    if (!pattern.Match(subject, from, subject.size(), RE2::ANCHOR_START, found, count) &&
        !pattern.Match(subject, from + 1, subject.size(), RE2::UNANCHORED, found, count)) {
      break;
    }
    if (out.empty()) out.reserve(text.size() + text.size() / 4);
    const auto start = static_cast<std::size_t>(found[0].data() - text.data());
    out.append(text.substr(copied, start - copied));
    append(out, found[0], found[count - 1]);
    copied = from = start + found[0].size();
  }
  if (copied == 0) return std::string(text);
  out.append(text.substr(copied));
  return out;
}

}  // namespace

std::string localImageUrl(std::string_view fullPath) {
  return "/local-image.png?path=" + url::encodeQueryValue(fullPath);
}

std::string convertImagePaths(std::string_view text, std::string_view basePath,
                              paths::Flavour flavour) {
  if (basePath.empty()) return std::string(text);
  const std::string markdownDone =
      replaceMatches(text, markdownImagePattern(), "![",
                     [&](std::string& out, StringPiece piece, StringPiece target) {
                       appendMarkdownImage(out, piece, target, basePath, flavour);
                     });
  return replaceMatches(markdownDone, htmlImagePattern(), "<img",
                        [&](std::string& out, StringPiece piece, StringPiece source) {
                          appendHtmlImage(out, piece, source, basePath, flavour);
                        });
}

std::string convertSingleImagePath(std::string_view piece, ImageKind kind,
                                   std::string_view basePath, paths::Flavour flavour) {
  const RE2& pattern = kind == ImageKind::Markdown ? markdownImagePattern() : htmlImagePattern();
  const StringPiece subject(piece.data(), piece.size());
  StringPiece found[3];
  const int count = pattern.NumberOfCapturingGroups() + 1;
  if (!pattern.Match(subject, 0, subject.size(), RE2::UNANCHORED, found, count)) {
    return std::string(piece);
  }
  // The reference comes from the match, the rest of the piece stays around it.
  std::string out(piece.substr(0, static_cast<std::size_t>(found[0].data() - piece.data())));
  if (kind == ImageKind::Markdown) {
    appendMarkdownImage(out, found[0], found[2], basePath, flavour);
  } else {
    appendHtmlImage(out, found[0], found[1], basePath, flavour);
  }
  out.append(
      piece.substr(static_cast<std::size_t>(found[0].data() + found[0].size() - piece.data())));
  return out;
}

}  // namespace morvel
