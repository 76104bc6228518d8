/*
 * Types a file by its name first and by its leading bytes second. contentTypeOf cuts the extension
 * off the name, looks it up among the page's own kinds and sniffs the content when the table has
 * no row for it. One table serves both page files and local images; two flags on each row tell
 * which of them sees it. The tables are constants, so no call depends on an earlier one.
 */
#include "http/content_type.h"

#include <algorithm>
#include <array>
#include <utility>

#include "support/ascii.h"

namespace morvel {
namespace {

struct ExtensionType {
  std::string_view extension;
  std::string_view type;
  bool pageFile;    // one of the page's own kinds
  bool localImage;  // an image the local image endpoint types
};

// Keys are lower-case and keep their dot, so look-ups need the form that lowerExtension returns.
// ".bmp" is hidden from page files: "a.bmp" is typed there by its "BM" signature instead.
constexpr std::array<ExtensionType, 15> kByExtension{{
    {".html", "text/html; charset=utf-8", true, false},
    {".htm", "text/html; charset=utf-8", true, false},
    {".css", "text/css; charset=utf-8", true, false},
    {".js", "text/javascript; charset=utf-8", true, false},
    {".mjs", "text/javascript; charset=utf-8", true, false},
    {".json", "application/json", true, false},
    {".map", "application/json", true, false},
    {".svg", "image/svg+xml", true, true},
    {".png", "image/png", true, true},
    {".jpg", "image/jpeg", true, true},
    {".jpeg", "image/jpeg", true, true},
    {".gif", "image/gif", true, true},
    {".webp", "image/webp", true, true},
    {".bmp", "image/bmp", false, true},
    {".ico", "image/x-icon", true, false},
}};

// Signatures checked in order, as in the WHATWG sniffing table.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kSignatures{{
    {"wOF2", "font/woff2"},
    {"wOFF", "font/woff"},
    {std::string_view("\x00\x01\x00\x00", 4), "font/ttf"},
    {"OTTO", "font/otf"},
    {"\x89PNG\r\n\x1a\n", "image/png"},
    {"\xFF\xD8\xFF", "image/jpeg"},
    {"GIF87a", "image/gif"},
    {"GIF89a", "image/gif"},
    {"%PDF-", "application/pdf"},
    {"PK\x03\x04", "application/zip"},
    {std::string_view("\0asm", 4), "application/wasm"},
    {"BM", "image/bmp"},
}};

// One control byte other than tab, line feed, carriage return, form feed or escape makes the
// content binary. Bytes from 0x80 up do not count, so UTF-8 stays text, and so does empty content.
bool looksBinary(std::string_view head) {
  return std::any_of(head.begin(), head.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != 0x0C &&
           byte != 0x1B;
  });
}

}  // namespace

std::string lowerExtension(std::string_view path, std::string_view separators) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t separator = path.find_last_of(separators);
  // A dot before the last separator belongs to a folder: "v1.2/readme" gives "", while
  // "v1.2/a.PNG" gives ".png".
  if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator)) {
    return {};
  }
  return ascii::toLower(path.substr(dot));
}

std::optional<std::string_view> typeOfExtension(std::string_view extension, TypedFiles files) {
  for (const ExtensionType& known : kByExtension) {
    const bool kept = files == TypedFiles::PageFiles ? known.pageFile : known.localImage;
    if (kept && extension == known.extension) return known.type;
  }
  return std::nullopt;
}

std::string sniffContentType(std::string_view content) {
  const std::string_view head = content.substr(0, 512);
  for (const auto& [signature, type] : kSignatures) {
    if (head.starts_with(signature)) return std::string(type);
  }
  // RIFF puts a four-byte size between its own mark and the format's name, so a plain prefix in
  // the table could not express this signature.
  if (head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WEBP") {
    return "image/webp";
  }
  return looksBinary(head) ? "application/octet-stream" : "text/plain; charset=utf-8";
}

std::string contentTypeOf(std::string_view fileName, std::string_view content) {
  const std::optional<std::string_view> type =
      typeOfExtension(lowerExtension(fileName, "/"), TypedFiles::PageFiles);
  return type ? std::string(*type) : sniffContentType(content);
}

}  // namespace morvel
