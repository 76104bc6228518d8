/*
 * Checks how the raw bytes of a document become UTF-8 text. A leading byte-order mark selects the
 * decoding and is dropped; without one the bytes are kept as they are. Broken UTF-16 gives
 * replacement characters, while invalid UTF-8 passes through untouched. The last test looks at the
 * returned string's buffer instead of its content.
 */
#include "support/document_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvel {
namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
constexpr std::string_view kFFFD = "\xEF\xBF\xBD";

// The UTF-16 code units as little-endian bytes, or big-endian ones.
std::string utf16(std::u16string_view units, bool bigEndian = false) {
  std::string bytes;
  for (const char16_t unit : units) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

TEST(DocumentEncodingTest, ReadsTheTextWhatWindowsEditorsSaveHolds) {
  const std::string le = "\xFF\xFE";
  const std::string be = "\xFE\xFF";
  // "# é 中 😀", a CRLF and a NUL: one, two, three and four UTF-8 bytes.
  const std::u16string units = u"# \u00e9 \u4e2d \U0001F600\r\n";
  // The emoji is two UTF-16 units, D83D and DE00, that must be joined into one four-byte sequence.
  const std::string text = "# \xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80\r\n";
  struct Case {
    std::string name;
    std::string bytes;
    std::string text;
  };
  // Some literals are split because a hex escape takes every hex digit after it: the "b" after
  // \xD83D would become part of the number. A lone surrogate costs one replacement character and
  // the unit after it is still decoded, so D83D D83D DE00 gives U+FFFD and then the emoji.
  const std::vector<Case> cases = {
      {"plain UTF-8", text, text},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF# BOM heading\n", "# BOM heading\n"},
      {"only the mark", "\xEF\xBB\xBF", ""},
      {"a second mark is text", "\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
      {"a mark later on is text", "x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
      {"invalid UTF-8 is left for the bridge",
       "\xEF\xBB\xBF"
       "caf\xE9",
       "caf\xE9"},
      {"UTF-16 LE", le + utf16(units), text},
      {"UTF-16 BE", be + utf16(units, true), text},
      {"UTF-16 mark alone", le, ""},
      {"UTF-16 NUL", le + utf16(std::u16string(1, u'\0')), std::string(1, '\0')},
      {"UTF-16 unpaired high surrogate",
       le + utf16(u"a\xD83D"
                  u"b"),
       "a" + std::string(kFFFD) + "b"},
      {"UTF-16 unpaired low surrogate",
       be + utf16(u"\xDE00"
                  u"b",
                  true),
       std::string(kFFFD) + "b"},
      {"UTF-16 high surrogate at the end", le + utf16(u"a\xD83D"), "a" + std::string(kFFFD)},
      {"UTF-16 two high surrogates, then a pair", le + utf16(u"\xD83D\xD83D\xDE00"),
       std::string(kFFFD) + "\xF0\x9F\x98\x80"},
      {"UTF-16 odd last byte", le + utf16(u"ab") + "c", "ab" + std::string(kFFFD)},
      {"UTF-16 one byte after the mark", be + std::string(1, '\0'), std::string(kFFFD)},
  };
  for (const auto& [name, bytes, expected] : cases) {
    EXPECT_EQ(documentText(bytes), expected) << name;
  }
}

// The bridge puts its form letter in front of a long text without a copy
// when there is room for one more byte, as the file reader leaves it.
TEST(DocumentEncodingTest, TheTextKeepsItsBufferAndRoomForOneMoreByte) {
  std::string marked = "\xEF\xBB\xBF" + std::string(4000, 'x');
  marked.reserve(marked.size() + 1);
  // Taken before the move, to be compared with the result's buffer. At 4003 bytes the text lies on
  // the heap, so moving the string can hand the buffer over.
  const char* buffer = marked.data();
  const std::string dropped = documentText(std::move(marked));
  EXPECT_EQ(dropped.data(), buffer);
  EXPECT_GT(dropped.capacity(), dropped.size());

  const std::string decoded = documentText("\xFF\xFE" + utf16(std::u16string(4000, u'\u4e2d')));
  // Each of the 4000 units becomes three UTF-8 bytes, so the text outgrows its 8002 bytes of input
  // and the spare byte has to come from the decoder's own result.
  EXPECT_EQ(decoded.size(), 12000u);
  EXPECT_GT(decoded.capacity(), decoded.size());
}

}  // namespace
}  // namespace morvel
