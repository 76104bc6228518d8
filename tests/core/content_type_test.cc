// Typing content by its leading bytes, for files whose name says nothing.
#include "http/content_type.h"

#include <gtest/gtest.h>

#include <string>

namespace morvel {
namespace {

TEST(ContentType, LeadingBytesNameTheType) {
  using namespace std::string_literals;
  struct Case {
    std::string content;
    const char* type;
  };
  const Case cases[] = {
      {"\0asm\x01\0\0\0"s, "application/wasm"},
      {"\nsm\0 not a module"s, "application/octet-stream"},  // like wasm's magic, but not it
      {"\0\x01\0\0 a font"s, "font/ttf"},
      {"\x89PNG\r\n\x1a\n....", "image/png"},
      {"RIFF\x10\0\0\0WEBPVP8 "s, "image/webp"},
      {"BM....", "image/bmp"},
      {"%PDF-1.7", "application/pdf"},
      {"# a heading\n\ntext", "text/plain; charset=utf-8"},
      {"", "text/plain; charset=utf-8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sniffContentType(c.content), c.type) << c.content;
  }
}

}  // namespace
}  // namespace morvel
