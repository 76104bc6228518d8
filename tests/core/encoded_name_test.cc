#include "images/encoded_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/path_rules.h"

namespace morvel {
namespace {

using paths::Flavour;

TEST(EncodedNameTest, DecodesTheEscapesOfEachElement) {
  struct Case {
    std::string reference;
    std::optional<std::string> decoded;
  };
  const std::vector<Case> cases = {
      {"my%20pic.png", "my pic.png"},
      {"a+b&c%23d.png", "a+b&c#d.png"},
      {"sub%20dir/a%20b.png", "sub dir/a b.png"},
      {"%E5%9B%BE%e7%89%87.png", "\xE5\x9B\xBE\xE7\x89\x87.png"},
      {"100%2525.png", "100%25.png"},  // decoded once
      {"plain.png", std::nullopt},
      {"2+3%.png", std::nullopt},  // no escape: a "%" of the name
      {"%zz%2.png%", std::nullopt},
      {"%", std::nullopt},
      {"%2", std::nullopt},
      // Separators and NUL stay escaped; the rest of the name is decoded.
      {"a%2Fb.png", std::nullopt},
      {"a%5cb.png", std::nullopt},
      {"x%00.png", std::nullopt},
      {"C%3Ax.png", std::nullopt},
      {"C%3a%20x.png", "C%3a x.png"},
      {"..%2F..%2Fsecret%20x.png", "..%2F..%2Fsecret x.png"},
      // An element that would decode to dots and blanks stays as written.
      {"%2E%2E/x.png", std::nullopt},
      {"%2e/%2E%2e/x%20y.png", "%2e/%2E%2e/x y.png"},
      {".%2E%2E/a", std::nullopt},
      {"..%20/a", std::nullopt},
      {"%20/a", std::nullopt},
      {"a.%2E.b/%2E%2Ex", "a...b/..x"},
      {"a%20/..\\b%20", "a /..\\b "},
  };
  for (const auto& [reference, decoded] : cases) {
    EXPECT_EQ(percentDecodedReference(reference), decoded) << reference;
  }
}

// Whatever the escapes, the decoded name lies in the folder that the name
// as written lies in: the base folder joined with the reference's folders,
// none of which here holds an escape that decodes.
TEST(EncodedNameTest, TheDecodedNameStaysInTheFolderOfTheNameAsWritten) {
  const std::vector<std::string> references = {
      "%2E%2E%2Fup%20x.png",
      "..%2F..%2Fsecret%20x.png",
      "a%5C..%5C..%5Cb%20c.png",
      "sub/%2E%2E%2F%20x.png",
      "..%2f%2e%2e%2fx%20.png",
      "%2E%2E%5Cx%20.png",
      "%2e%2e%20x",
      "..%20/%2E%20/x%20.png",
      "%2E%2E/%2E%2E/x%20.png",
      "%2e/x%20.png",
      "C%3A%5Cx%20.png",
      "C%3Ax%20.png",
      "%5C%5Cserver%5Cshare%20.png",
  };
  const std::vector<std::pair<Flavour, std::string>> bases = {
      {Flavour::Posix, "/home/me/notes"},
      {Flavour::Windows, "D:\\notes"},
      {Flavour::Windows, "\\\\server\\share\\notes"},
      {Flavour::Windows, "."},
      {Flavour::Posix, "."},
  };
  for (const auto& [flavour, base] : bases) {
    for (const std::string& reference : references) {
      SCOPED_TRACE(base + " + " + reference);
      const std::optional<std::string> decoded = percentDecodedReference(reference);
      ASSERT_TRUE(decoded.has_value());
      EXPECT_EQ(paths::folderPart(paths::join(base, *decoded, flavour), flavour),
                paths::folderPart(paths::join(base, reference, flavour), flavour));
    }
  }
}

}  // namespace
}  // namespace morvel
