#include "http/content_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace morvel {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kByExtension{{
    {".html", "text/html; charset=utf-8"},
    {".htm", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".json", "application/json"},
    {".map", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".ico", "image/x-icon"},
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
    {std::string_view("\x00asm", 4), "application/wasm"},
    {"BM", "image/bmp"},
}};

std::string lowerExtension(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::size_t dot = fileName.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string extension(fileName.substr(dot));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool looksBinary(std::string_view head) {
  return std::any_of(head.begin(), head.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != 0x0C &&
           byte != 0x1B;
  });
}

}  // namespace

std::string sniffContentType(std::string_view content) {
  const std::string_view head = content.substr(0, 512);
  for (const auto& [signature, type] : kSignatures) {
    if (head.starts_with(signature)) return std::string(type);
  }
  if (head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WEBP") {
    return "image/webp";
  }
  return looksBinary(head) ? "application/octet-stream" : "text/plain; charset=utf-8";
}

std::string contentTypeOf(std::string_view fileName, std::string_view content) {
  const std::string extension = lowerExtension(fileName);
  for (const auto& [known, type] : kByExtension) {
    if (extension == known) return std::string(type);
  }
  return sniffContentType(content);
}

}  // namespace morvel
