/*
 * Runs the UTF-8 repair and the validity check over one table of inputs, so that the two must
 * agree on what is valid.
 */
#include "support/utf8.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

// Three bytes stand in for each invalid one, so a repaired text grows by two bytes per
// replacement.
constexpr std::string_view kFFFD = "\xEF\xBF\xBD";

std::string replaced(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += kFFFD;
  return out;
}

TEST(Utf8, OneReplacementPerInvalidByte) {
  struct Case {
    std::string_view name;
    std::string input;
    std::string expected;
  };
  // Marks are counted by byte, not by broken sequence: E2 82 before "b" gives two. That literal is
  // split because "b" is a hex digit and would be read as part of the escape.
  const Case cases[] = {
      {"ascii", "plain text", "plain text"},
      {"valid multi-byte", "中文 é 😀", "中文 é 😀"},
      {"byte-order mark kept", "\xEF\xBB\xBF# x", "\xEF\xBB\xBF# x"},
      {"latin-1 byte", "caf\xE9!", "caf" + replaced(1) + "!"},
      {"GBK text", "\xC4\xE3\xBA\xC3", replaced(4)},  // 你好 in GBK
      {"truncated 3-byte sequence",
       "a\xE2\x82"
       "b",
       "a" + replaced(2) + "b"},
      {"truncated at the end", "a\xF0\x9F\x98", "a" + replaced(3)},
      {"overlong slash", "\xC0\xAF", replaced(2)},
      {"overlong 3-byte", "\xE0\x80\xAF", replaced(3)},
      {"surrogate", "\xED\xA0\x80", replaced(3)},
      {"above U+10FFFF", "\xF4\x90\x80\x80", replaced(4)},
      {"lone continuation bytes", "\x80\xBF", replaced(2)},
      {"invalid lead bytes", "\xF5\xFF", replaced(2)},
      {"NUL stays", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"invalid after a long ASCII run", std::string(40, 'x') + "\xFF",
       std::string(40, 'x') + replaced(1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::replaceInvalid(c.input), c.expected) << c.name;
    // Input and expected text are equal just in the valid rows, so this comparison serves as the
    // expected validity.
    EXPECT_EQ(utf8::isValid(c.input), c.input == c.expected) << c.name;
  }
}

}  // namespace
}  // namespace morvel
