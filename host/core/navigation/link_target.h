// Where a link of the open document leads: its address as written in the
// document, resolved against the document's folder with the path rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvel::links {

enum class LinkKind {
  Markdown,   // a document the reader opens in place
  LocalFile,  // any other local file or folder, for its default application
  Refused,    // an address that leads nowhere the reader may go
};

struct LinkTarget {
  LinkKind kind = LinkKind::Refused;
  std::string path;      // cleaned; empty when refused
  std::string fragment;  // after the first "#", as written
  std::string reason;    // why it was refused
};

// Resolves a relative address, an absolute path or a file: URL on this
// machine. Percent escapes are decoded (a malformed one stays as written),
// the query and the fragment are split off. Other schemes, addresses of
// other hosts, NUL and control characters, names longer than the system
// takes and ".." above the root are refused.
LinkTarget resolveLink(std::string_view address, std::string_view documentFolder);

// Whether the name ends in .md or .markdown, in any case.
bool isMarkdownName(std::string_view path);

// The Markdown sources a page of a generated site may have been made from:
// documentation written for mdBook or MkDocs links its chapters by the
// pages the site will have (ch01.html), while its folder holds ch01.md.
// For a name ending in .html, in any case, the same name ending in .md and
// in .markdown, in that order; nothing for any other name.
std::vector<std::string> markdownSourcesOf(std::string_view pagePath);

}  // namespace morvel::links
