#include "images/image_rewrite.h"

#include <re2/re2.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "http/url_query.h"
#include "images/encoded_name.h"
#include "images/light_scheme_media.h"
#include "images/local_assets.h"
#include "images/srcset.h"

namespace morvel {
namespace {

using re2::StringPiece;

constexpr std::string_view kLocalImagePrefix = "/local-image.png?path=";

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

bool isQuote(char c) { return c == '"' || c == '\''; }

// Length of the src attribute `src=["']([^"']+)["']` at the start of `text`,
// 0 when there is none. It has one way through any text, so it is checked
// byte by byte; a call into RE2 costs more than the whole check.
std::size_t srcAttributeLength(std::string_view text) {
  constexpr std::size_t kValue = 5;  // after src= and the opening quote
  if (!text.starts_with("src=") || text.size() <= kValue || !isQuote(text[kValue - 1])) return 0;
  std::size_t end = kValue;
  while (end < text.size() && !isQuote(text[end])) ++end;
  if (end == kValue || end == text.size()) return 0;
  return end + 1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool isRemoteOrInline(std::string_view reference) {
  if (reference.empty()) return false;
  switch (reference[0]) {
    case 'h':
      return reference.starts_with("http://") || reference.starts_with("https://");
    case 'd':
      return reference.starts_with("data:");
    case 'f':
      return reference.starts_with("file://");
    default:
      return false;
  }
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

// The first `opener` in `text` from `from` on. memchr finds each byte that
// could begin it and the rest is compared in place: in prose the first byte
// ("!", "<") is common, and a general substring search pays a call more for
// each.
std::size_t findOpener(std::string_view text, std::size_t from, std::string_view opener) {
  const char* const begin = text.data();
  const char* const last = begin + text.size() - std::min(text.size(), opener.size() - 1);
  for (const char* at = begin + from; at < last; ++at) {
    at = static_cast<const char*>(std::memchr(at, opener[0], static_cast<std::size_t>(last - at)));
    if (at == nullptr) break;
    std::size_t same = 1;
    while (same < opener.size() && at[same] == opener[same]) ++same;
    if (same == opener.size()) return static_cast<std::size_t>(at - begin);
  }
  return std::string_view::npos;
}

// The leftmost match of `pattern` in `text` from `from` on, into `match`. A
// match can only begin where `opener` stands, so the text is searched for
// that first and RE2 runs from there. Most candidates are matches: RE2 tries
// there first; after a miss, one search from the next byte finds the next
// match or proves there is none.
bool findNext(std::string_view text, std::size_t from, const RE2& pattern, std::string_view opener,
              std::string_view& match) {
  from = findOpener(text, from, opener);
  if (from == std::string_view::npos) return false;
  const StringPiece subject(text.data(), text.size());
  StringPiece found;  // only the whole match: RE2 finds that fastest
  if (!pattern.Match(subject, from, subject.size(), RE2::ANCHOR_START, &found, 1) &&
      !pattern.Match(subject, from + 1, subject.size(), RE2::UNANCHORED, &found, 1)) {
    return false;
  }
  match = std::string_view(found.data(), found.size());
  return true;
}

void appendLocalImageUrl(std::string& out, std::string_view fullPath) {
  out += kLocalImagePrefix;
  url::appendQueryValue(out, fullPath);
}

// Writes the local image URLs of one text's references. The base folder is
// cleaned and encoded once; a full path that begins with it has only the
// rest encoded, the encoding being byte by byte.
class LocalImageUrlWriter {
 public:
  LocalImageUrlWriter(std::string_view basePath, paths::Flavour flavour)
      : joiner_(basePath, flavour) {
    joiner_.appendJoined(folder_, "");
    url::appendQueryValue(encodedFolder_, folder_);
  }

  void append(std::string& out, std::string_view reference) {
    out += kLocalImagePrefix;
    appendEncodedFullPath(out, path_, reference);
    // A name written with escapes (my%20pic.png) most often means the file
    // of the decoded name; the endpoint serves that one when no file has
    // the name as written.
    const std::optional<std::string> decoded = percentDecodedReference(reference);
    if (!decoded) return;
    const std::size_t mark = out.size();
    out += '&';
    out += kDecodedNameParameter;
    out += '=';
    appendEncodedFullPath(out, decodedPath_, *decoded);
    if (decodedPath_ == path_) out.resize(mark);  // "a%20b/../x.png" is x.png either way
  }

 private:
  // Joins `reference` below the folder into `path` and appends it encoded.
  void appendEncodedFullPath(std::string& out, std::string& path, std::string_view reference) {
    path.clear();  // keeps its buffer from one reference to the next
    joiner_.appendJoined(path, reference);
    if (std::string_view(path).starts_with(folder_)) {
      out += encodedFolder_;
      url::appendQueryValue(out, std::string_view(path).substr(folder_.size()));
    } else {
      url::appendQueryValue(out, path);
    }
  }

  paths::FolderJoiner joiner_;
  std::string folder_;         // the base folder, cleaned
  std::string encodedFolder_;  // the same, encoded as a query value
  std::string path_;
  std::string decodedPath_;
};

// Appends the Markdown image `piece` with its target (a part of the piece)
// rewritten. False, with nothing appended, when the piece stays as it is.
bool appendMarkdownImage(std::string& out, std::string_view piece, std::string_view target,
                         LocalImageUrlWriter& urls) {
  const TargetSplit split = splitTarget(target);
  const std::string_view reference = target.substr(split.start, split.length);
  if (isRemoteOrInline(reference)) return false;
  const auto referenceStart = static_cast<std::size_t>(target.data() - piece.data()) + split.start;
  out.append(piece.substr(0, referenceStart));
  urls.append(out, reference);
  out.append(piece.substr(referenceStart + split.length));
  return true;
}

bool appendHtmlImage(std::string& out, std::string_view piece, std::string_view reference,
                     LocalImageUrlWriter& urls) {
  if (isRemoteOrInline(reference)) return false;
  // Every src= in the tag, data-src included, gets the URL of this one: it
  // is written once and copied from there.
  std::size_t attributeAt = 0;
  std::size_t attributeLength = 0;
  std::size_t copied = 0;
  for (std::size_t at = piece.find("src="); at != std::string_view::npos;) {
    const std::size_t length = srcAttributeLength(piece.substr(at));
    if (length == 0) {
      at = piece.find("src=", at + 1);
      continue;
    }
    out.append(piece.substr(copied, at - copied));
    if (attributeLength == 0) {
      attributeAt = out.size();
      out += "src=\"";
      urls.append(out, reference);
      out += '"';
      attributeLength = out.size() - attributeAt;
    } else {
      out.append(out, attributeAt, attributeLength);
    }
    copied = at + length;
    at = piece.find("src=", copied);
  }
  out.append(piece.substr(copied));
  return true;
}

// The target of a Markdown image match: the alt text holds no closing
// bracket, so the first "](" ends it, and the target runs to the final ")".
std::string_view markdownTarget(std::string_view match) {
  const std::size_t open = match.find("](") + 2;
  return match.substr(open, match.size() - open - 1);
}

// The src value of an img tag match (group 1 of the tag pattern). The tag
// pattern's attribute text before src= is greedy and holds no ">", so its
// src= is the last one before the tag's first ">" from which the rest of
// the match is one src attribute and the tag's end.
std::string_view htmlSource(std::string_view match) {
  const std::size_t firstClose = match.find('>', 4);
  for (std::size_t at = match.rfind("src=", firstClose); at != std::string_view::npos && at > 4;
       at = match.rfind("src=", at - 1)) {
    const std::size_t length = srcAttributeLength(match.substr(at));
    if (length != 0 && match.find('>', at + length) == match.size() - 1) {
      return match.substr(at + 5, length - 6);
    }
  }
  return {};  // not reached for a match of the tag pattern
}

// One pass's replacements, left to right: the bytes [start, end) of the
// text the pass ran over become `replacements[from, from + length)`.
struct Edit {
  std::size_t start;
  std::size_t end;
  std::size_t from;
  std::size_t length;
};

struct Edits {
  std::vector<Edit> list;
  std::string replacements;
  std::ptrdiff_t growth = 0;
};

// One pass: every non-overlapping match, left to right, handed to `append`,
// which appends its replacement or declines.
template <typename Append>
Edits findEdits(std::string_view text, const RE2& pattern, std::string_view opener, Append append) {
  Edits edits;
  std::string_view match;
  for (std::size_t from = 0; findNext(text, from, pattern, opener, match);) {
    const auto start = static_cast<std::size_t>(match.data() - text.data());
    const std::size_t before = edits.replacements.size();
    if (append(edits.replacements, match)) {
      const std::size_t length = edits.replacements.size() - before;
      edits.list.push_back({start, start + match.size(), before, length});
      edits.growth +=
          static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(match.size());
    }
    from = start + match.size();
  }
  return edits;
}

// `text` with `edits` made, in a string of exactly the result's size plus
// `spare` bytes of capacity.
std::string applyEdits(std::string_view text, const Edits& edits, std::size_t spare = 0) {
  std::string out;
  out.reserve(text.size() + static_cast<std::size_t>(edits.growth) + spare);
  std::size_t copied = 0;
  for (const Edit& edit : edits.list) {
    out.append(text.substr(copied, edit.start - copied));
    out.append(edits.replacements, edit.from, edit.length);
    copied = edit.end;
  }
  out.append(text.substr(copied));
  return out;
}

// Makes `edits` (found in `text` itself) in place when the capacity holds
// the result. The kept stretches between edits move by the growth of the
// edits before them: those moving left go first, front to back, then those
// moving right, back to front, so none overwrites one still to move; the
// replacements fill the gaps last.
void applyEditsInPlace(std::string& text, const Edits& edits) {
  if (edits.list.empty()) return;
  const std::size_t size = text.size() + static_cast<std::size_t>(edits.growth);
  if (size > text.capacity()) {
    text = applyEdits(text, edits);
    return;
  }
  const std::size_t count = edits.list.size();
  // Stretch k lies after edit k - 1 (stretch 0 before the first edit).
  auto stretchStart = [&](std::size_t k) { return k == 0 ? 0 : edits.list[k - 1].end; };
  auto stretchEnd = [&](std::size_t k) { return k == count ? text.size() : edits.list[k].start; };
  std::vector<std::ptrdiff_t> shift(count + 1, 0);
  for (std::size_t k = 1; k <= count; ++k) {
    const Edit& edit = edits.list[k - 1];
    shift[k] = shift[k - 1] + static_cast<std::ptrdiff_t>(edit.length) -
               static_cast<std::ptrdiff_t>(edit.end - edit.start);
  }
  const std::size_t oldSize = text.size();
  if (size > oldSize) text.resize(size);  // within the capacity: no new buffer
  char* data = text.data();
  auto move = [&](std::size_t k) {
    const std::size_t from = stretchStart(k);
    const std::size_t length = (k == count ? oldSize : stretchEnd(k)) - from;
    std::memmove(data + static_cast<std::ptrdiff_t>(from) + shift[k], data + from, length);
  };
  for (std::size_t k = 0; k <= count; ++k) {
    if (shift[k] < 0) move(k);
  }
  for (std::size_t k = count + 1; k-- > 0;) {
    if (shift[k] > 0) move(k);
  }
  for (std::size_t k = 0; k < count; ++k) {
    const Edit& edit = edits.list[k];
    std::memcpy(data + static_cast<std::ptrdiff_t>(edit.start) + shift[k],
                edits.replacements.data() + edit.from, edit.length);
  }
  if (size < oldSize) text.resize(size);
}

}  // namespace

std::string localImageUrl(std::string_view fullPath) {
  std::string url;
  appendLocalImageUrl(url, fullPath);
  return url;
}

namespace {

struct QuotedAttribute {
  std::string_view name;
  std::size_t valueAt;  // in the text of the attributes
  std::string_view value;
};

// The attributes with a quoted value in the text of a tag after its name
// (up to its ">"), read as HTML reads them: "data-srcset" is not "srcset",
// and a value never holds an attribute. An unclosed value ends the tag.
std::vector<QuotedAttribute> quotedAttributes(std::string_view text) {
  std::vector<QuotedAttribute> attributes;
  std::size_t at = 0;
  auto skipBlanks = [&] {
    while (at < text.size() && isBlank(text[at])) ++at;
  };
  while (true) {
    skipBlanks();
    if (at >= text.size()) break;
    const std::size_t nameStart = at++;  // a name may begin with "="
    while (at < text.size() && !isBlank(text[at]) && text[at] != '=' && text[at] != '/') ++at;
    const std::string_view name = text.substr(nameStart, at - nameStart);
    skipBlanks();
    if (at >= text.size() || text[at] != '=') continue;
    ++at;
    skipBlanks();
    if (at >= text.size()) break;
    if (!isQuote(text[at])) {
      while (at < text.size() && !isBlank(text[at])) ++at;
      continue;
    }
    const std::size_t close = text.find(text[at], at + 1);
    if (close == std::string_view::npos) break;
    attributes.push_back({name, at + 1, text.substr(at + 1, close - at - 1)});
    at = close + 1;
  }
  return attributes;
}

// The srcset attributes of img and source tags (a picture's variants for
// screens and colour schemes): the address of each candidate, handed to
// `append`; and the media of a source with a srcset, read as the light page
// answers it. A tag runs to its first ">".
template <typename Append>
Edits findSourceEdits(std::string_view text, Append append) {
  Edits edits;
  auto edit = [&](std::size_t start, std::size_t length, auto write) {
    const std::size_t before = edits.replacements.size();
    if (!write(edits.replacements)) return;
    const std::size_t written = edits.replacements.size() - before;
    edits.list.push_back({start, start + length, before, written});
    edits.growth += static_cast<std::ptrdiff_t>(written) - static_cast<std::ptrdiff_t>(length);
  };
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    const std::string_view rest = text.substr(at + 1);
    const bool source = rest.starts_with("source");
    const std::size_t name = rest.starts_with("img") ? 3 : source ? 6 : 0;
    if (name == 0 || name >= rest.size() || !isBlank(rest[name])) continue;
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) break;
    const std::size_t attributesAt = at + 1 + name;
    if (text.substr(attributesAt, close - attributesAt).find("srcset") == std::string_view::npos) {
      at = close;
      continue;
    }
    const std::vector<QuotedAttribute> attributes =
        quotedAttributes(text.substr(attributesAt, close - attributesAt));
    const auto named = [&](std::string_view wanted) {
      return std::find_if(attributes.begin(), attributes.end(),
                          [&](const QuotedAttribute& a) { return a.name == wanted; });
    };
    // The first of an attribute's repeats counts, as in HTML.
    const auto srcset = named("srcset");
    const auto media = source && srcset != attributes.end() ? named("media") : attributes.end();
    for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute) {
      const std::size_t valueAt = attributesAt + attribute->valueAt;
      if (attribute == media) {
        edit(valueAt, attribute->value.size(), [&](std::string& out) {
          const std::optional<std::string> light = mediaForLightPage(attribute->value);
          if (light) out += *light;
          return light.has_value();
        });
      } else if (attribute == srcset) {
        for (const TextSpan address : srcsetAddresses(attribute->value)) {
          const std::size_t start = valueAt + address.start;
          edit(start, address.length,
               [&](std::string& out) { return append(out, text.substr(start, address.length)); });
        }
      }
    }
    at = close;
  }
  return edits;
}

// The img tag pass: in every tag that the tag pattern matches and whose src
// is local, each src attribute (data-src included) is one edit, so that the
// rest of the tag stays as written for the srcset pass.
Edits findHtmlImageEdits(std::string_view text, LocalImageUrlWriter& urls) {
  Edits edits;
  std::string_view match;
  for (std::size_t from = 0; findNext(text, from, htmlImagePattern(), "<img", match);) {
    const auto start = static_cast<std::size_t>(match.data() - text.data());
    from = start + match.size();
    const std::string_view reference = htmlSource(match);
    if (isRemoteOrInline(reference)) continue;
    // Written once, the URL serves every attribute of the tag.
    const std::size_t written = edits.replacements.size();
    edits.replacements += "src=\"";
    urls.append(edits.replacements, reference);
    edits.replacements += '"';
    const std::size_t length = edits.replacements.size() - written;
    for (std::size_t at = match.find("src="); at != std::string_view::npos;) {
      const std::size_t attribute = srcAttributeLength(match.substr(at));
      if (attribute == 0) {
        at = match.find("src=", at + 1);
        continue;
      }
      edits.list.push_back({start + at, start + at + attribute, written, length});
      edits.growth += static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(attribute);
      at = match.find("src=", at + attribute);
    }
  }
  return edits;
}

std::ptrdiff_t growthOf(const Edit& edit) {
  return static_cast<std::ptrdiff_t>(edit.length) -
         static_cast<std::ptrdiff_t>(edit.end - edit.start);
}

// `edits` without those that overlap one of `others`, both of one text.
Edits withoutOverlaps(Edits edits, const Edits& others) {
  std::size_t k = 0;
  std::erase_if(edits.list, [&](const Edit& edit) {
    while (k < others.list.size() && others.list[k].end <= edit.start) ++k;
    const bool overlaps = k < others.list.size() && others.list[k].start < edit.end;
    if (overlaps) edits.growth -= growthOf(edit);
    return overlaps;
  });
  return edits;
}

// `edits` of a text moved to where they stand once `earlier`, edits of the
// same text that none of them overlaps, are made.
Edits movedPast(Edits edits, const Edits& earlier) {
  std::ptrdiff_t shift = 0;
  std::size_t k = 0;
  for (Edit& edit : edits.list) {
    for (; k < earlier.list.size() && earlier.list[k].end <= edit.start; ++k) {
      shift += growthOf(earlier.list[k]);
    }
    edit.start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(edit.start) + shift);
    edit.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(edit.end) + shift);
  }
  return edits;
}

// The edits of both, of one text and overlapping nowhere, in one list.
Edits merged(Edits first, const Edits& second) {
  const std::size_t offset = first.replacements.size();
  first.replacements += second.replacements;
  first.growth += second.growth;
  const std::size_t middle = first.list.size();
  for (Edit edit : second.list) {
    edit.from += offset;
    first.list.push_back(edit);
  }
  std::inplace_merge(first.list.begin(), first.list.begin() + static_cast<std::ptrdiff_t>(middle),
                     first.list.end(),
                     [](const Edit& a, const Edit& b) { return a.start < b.start; });
  return first;
}

// Every pass over `text`: its rewritten copy, or nothing when no pass finds
// a reference to rewrite. The img tag pass runs over the Markdown pass's
// result; the srcset pass reads the text as it is written and gives way to
// the other two where they meet, so that no pass rewrites another's URL.
std::optional<std::string> rewrittenImagePaths(std::string_view text, std::string_view basePath,
                                               paths::Flavour flavour) {
  LocalImageUrlWriter urls(basePath, flavour);
  auto markdownImage = [&](std::string& out, std::string_view piece) {
    return appendMarkdownImage(out, piece, markdownTarget(piece), urls);
  };
  auto candidate = [&](std::string& out, std::string_view address) {
    if (isRemoteOrInline(address)) return false;
    urls.append(out, address);
    return true;
  };
  const Edits markdown = findEdits(text, markdownImagePattern(), "![", markdownImage);
  const Edits sources =
      movedPast(withoutOverlaps(findSourceEdits(text, candidate), markdown), markdown);
  if (markdown.list.empty()) {
    const Edits html = findHtmlImageEdits(text, urls);
    if (html.list.empty() && sources.list.empty()) return std::nullopt;
    return applyEdits(text, merged(html, withoutOverlaps(sources, html)));
  }
  // The second pass runs over the first one's result and edits it in place,
  // so the text is built once. Room is kept for the usual growth of each
  // tag (the URL's prefix and the encoded folder) and for the sources.
  std::size_t tags = 0;
  for (std::size_t at = 0; (at = findOpener(text, at, "<img")) != std::string_view::npos; at += 4)
    ++tags;
  std::string out =
      applyEdits(text, markdown,
                 tags * (kLocalImagePrefix.size() + 3 * (basePath.size() + 1)) +
                     static_cast<std::size_t>(std::max<std::ptrdiff_t>(sources.growth, 0)));
  const Edits html = findHtmlImageEdits(out, urls);
  applyEditsInPlace(out, merged(html, withoutOverlaps(sources, html)));
  return out;
}

}  // namespace

std::string convertImagePaths(std::string_view text, std::string_view basePath,
                              paths::Flavour flavour) {
  if (basePath.empty()) return std::string(text);
  std::optional<std::string> rewritten = rewrittenImagePaths(text, basePath, flavour);
  return rewritten ? std::move(*rewritten) : std::string(text);
}

std::string convertedImagePaths(std::string text, std::string_view basePath,
                                paths::Flavour flavour) {
  if (basePath.empty()) return text;
  std::optional<std::string> rewritten = rewrittenImagePaths(text, basePath, flavour);
  return rewritten ? std::move(*rewritten) : std::move(text);
}

std::string convertSingleImagePath(std::string_view piece, ImageKind kind,
                                   std::string_view basePath, paths::Flavour flavour) {
  const RE2& pattern = kind == ImageKind::Markdown ? markdownImagePattern() : htmlImagePattern();
  const StringPiece subject(piece.data(), piece.size());
  StringPiece found;
  if (!pattern.Match(subject, 0, subject.size(), RE2::UNANCHORED, &found, 1)) {
    return std::string(piece);
  }
  const std::string_view match(found.data(), found.size());
  const auto start = static_cast<std::size_t>(match.data() - piece.data());
  // The reference comes from the match, the rest of the piece stays around it.
  std::string out(piece.substr(0, start));
  LocalImageUrlWriter urls(basePath, flavour);
  const bool changed = kind == ImageKind::Markdown
                           ? appendMarkdownImage(out, match, markdownTarget(match), urls)
                           : appendHtmlImage(out, match, htmlSource(match), urls);
  if (!changed) out.append(match);
  out.append(piece.substr(start + match.size()));
  return out;
}

}  // namespace morvel
