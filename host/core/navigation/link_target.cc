/*
 * Turns a link's address into a cleaned local path, or into a refusal with its reason. Fragment
 * and query are split off before escapes are decoded, so an encoded "%23" or "%3F" stays part of
 * the file name. Scheme and host are judged on the text as written; control characters, lengths
 * and climbing are judged on the decoded text, from which the path is built. Nothing here touches
 * the disk, so an accepted path need not exist.
 */
#include "navigation/link_target.h"

#include <climits>
#include <optional>

#include "support/ascii.h"
#include "support/path_rules.h"

namespace morvel::links {
namespace {

// PATH_MAX counts the closing NUL, so a path has one byte less.
constexpr std::size_t kLongestPath = PATH_MAX - 1;
#ifdef NAME_MAX
constexpr std::size_t kLongestName = NAME_MAX;
#else
constexpr std::size_t kLongestName = 255;  // Windows' file systems
#endif

bool isSeparator(char c) { return paths::isSeparator(c, paths::kNative); }

using ascii::equalsIgnoringCase;

// The scheme of an absolute URL ("file", "ftp"), or nullopt for a path.
std::optional<std::string_view> schemeOf(std::string_view address) {
  if (address.empty() || !ascii::isLetter(address[0])) return std::nullopt;
  // On Windows "D:" starts a path on drive D.
  if (paths::kNative == paths::Flavour::Windows && address.size() >= 2 && address[1] == ':') {
    return std::nullopt;
  }
  for (std::size_t i = 1; i < address.size(); ++i) {
    const char c = address[i];
    if (c == ':') return address.substr(0, i);
    // A character no scheme may hold ends the search, so "a/b:c.md" is a path; "ch:1.md" has the
    // scheme "ch" and is refused later.
    if (!ascii::isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') break;
  }
  return std::nullopt;
}

// %XX becomes its byte; a "%" that starts no escape stays, as browsers keep it.
std::string percentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so "100%" and a final "%4" stay as they are.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = ascii::hexDigitValue(text[i + 1]);
      const int low = ascii::hexDigitValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // "%2e" gives 2 * 16 + 14 = 46, a dot. The result is not decoded again: "%2541" ends as
        // "%41".
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

bool hasControlCharacter(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

bool hasOverlongName(std::string_view path) {
  std::size_t run = 0;
  for (const char c : path) {
    // Counts bytes since the last separator, not characters.
    run = isSeparator(c) ? 0 : run + 1;
    if (run > kLongestName) return true;
  }
  return false;
}

// Whether a rooted path's ".." elements climb above its root.
bool climbsAboveRoot(std::string_view path) {
  long depth = 0;
  std::size_t start = paths::volumeNameLength(path, paths::kNative);
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    const std::string_view element = path.substr(start, end - start);
    if (element == "..") {
      // Tested at each step, because later names cannot make up for a climb: "/../a" ends at depth
      // 0 but has been at -1.
      if (--depth < 0) return true;
    } else if (!element.empty() && element != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return false;
}

LinkTarget refused(std::string reason) {
  LinkTarget target;
  target.reason = std::move(reason);
  return target;
}

}  // namespace

bool isMarkdownName(std::string_view path) {
  std::size_t nameStart = path.size();
  while (nameStart > 0 && !isSeparator(path[nameStart - 1])) --nameStart;
  const std::string_view name = path.substr(nameStart);
  const std::size_t dot = name.rfind('.');
  // A name such as ".md" is all dot and no stem, so it has no extension.
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view extension = name.substr(dot + 1);
  return equalsIgnoringCase(extension, "md") || equalsIgnoringCase(extension, "markdown");
}

std::vector<std::string> markdownSourcesOf(std::string_view pagePath) {
  constexpr std::string_view kPage = ".html";
  // The length test comes first because the next one reads the character before ".html". Together
  // they turn away ".html" and "ch/.html", which have no stem.
  if (pagePath.size() <= kPage.size() ||
      isSeparator(pagePath[pagePath.size() - kPage.size() - 1]) ||
      !equalsIgnoringCase(pagePath.substr(pagePath.size() - kPage.size()), kPage)) {
    return {};
  }
  const std::string_view stem = pagePath.substr(0, pagePath.size() - kPage.size());
  return {std::string(stem) + ".md", std::string(stem) + ".markdown"};
}

LinkTarget resolveLink(std::string_view address, std::string_view documentFolder) {
  std::string fragment;
  // The fragment goes first: in "a.md#x?y" the "?" belongs to the fragment, not to a query.
  if (const std::size_t hash = address.find('#'); hash != std::string_view::npos) {
    fragment = address.substr(hash + 1);
    address = address.substr(0, hash);
  }
  if (const std::size_t query = address.find('?'); query != std::string_view::npos) {
    address = address.substr(0, query);
  }
  // "#top" or "?x" alone names no file.
  if (address.empty()) return refused("no file in the address");

  std::string_view written = address;
  if (const std::optional<std::string_view> scheme = schemeOf(address)) {
    if (!equalsIgnoringCase(*scheme, "file")) return refused("not a file address");
    written = address.substr(scheme->size() + 1);
    if (written.starts_with("//")) {
      const std::size_t pathStart = written.find('/', 2);
      const std::string_view host = written.substr(2, pathStart - 2);
      if (!host.empty() && !equalsIgnoringCase(host, "localhost")) {
        return refused("a file on another host");
      }
      if (pathStart == std::string_view::npos) return refused("no file in the address");
      written = written.substr(pathStart);
    }
    if (!written.starts_with('/')) return refused("a file address without a full path");
    // file:///C:/notes.md names C:/notes.md on Windows; without a drive
    // the path would depend on the current one.
    if (paths::kNative == paths::Flavour::Windows) {
      if (written.size() < 3 || !ascii::isLetter(written[1]) || written[2] != ':') {
        return refused("a file address without a drive");
      }
      written.remove_prefix(1);
    }
  } else if (written.starts_with("//")) {
    return refused("an address on another host");
  }

  const std::string decoded = percentDecoded(written);
  // Tested after decoding, so that "%00" is caught as well; a NUL would cut the path short in
  // system calls.
  if (hasControlCharacter(decoded)) return refused("a control character in the address");
  if (decoded.size() > kLongestPath || hasOverlongName(decoded)) return refused("name too long");
  // A share (\\server\share) is another host's.
  if (paths::volumeNameLength(decoded, paths::kNative) > 2) {
    return refused("an address on another host");
  }

  // Cleaning would silently drop a ".." at the root, so the climb is looked for beforehand:
  // "../../a.md" in "/docs" goes through depths 1, 0 and -1. When neither part is absolute there
  // is no root to climb above.
  const bool absolute = paths::isAbsolute(decoded);
  if ((absolute || paths::isAbsolute(documentFolder)) &&
      climbsAboveRoot(absolute ? decoded : std::string(documentFolder) + "/" + decoded)) {
    return refused("above the root folder");
  }

  LinkTarget target;
  target.path = absolute ? paths::clean(decoded) : paths::join(documentFolder, decoded);
  // A relative address that fitted by itself may be too long once its folder is put before it.
  if (target.path.size() > kLongestPath) return refused("name too long");
  // "notes.md/" names a folder, whatever its name says.
  const auto endsWithElement = [&decoded](std::string_view element) {
    return decoded == element || (decoded.size() > element.size() && decoded.ends_with(element) &&
                                  isSeparator(decoded[decoded.size() - element.size() - 1]));
  };
  // Judged on the decoded text, since cleaning removes the evidence: "x.md/b/.." becomes "x.md".
  const bool folder = (!decoded.empty() && isSeparator(decoded.back())) || endsWithElement(".") ||
                      endsWithElement("..");
  target.kind = !folder && isMarkdownName(target.path) ? LinkKind::Markdown : LinkKind::LocalFile;
  target.fragment = std::move(fragment);
  return target;
}

}  // namespace morvel::links
