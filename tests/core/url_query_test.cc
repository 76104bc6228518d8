/*
 * Checks query encoding against fixed texts and the lookup of one parameter against a table of
 * queries, then runs the lookup over a very long query.
 */
#include "http/url_query.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace morvel::url {
namespace {

TEST(UrlQueryTest, EncodesQueryValues) {
  EXPECT_EQ(encodeQueryValue("AZaz09-_.~"), "AZaz09-_.~");
  EXPECT_EQ(encodeQueryValue("a b+c%d#e&f/g\\h:"), "a+b%2Bc%25d%23e%26f%2Fg%5Ch%3A");
  EXPECT_EQ(encodeQueryValue("图"), "%E5%9B%BE");
  // The length is given because the leading NUL would otherwise end the literal.
  EXPECT_EQ(encodeQueryValue(std::string("\0\xff", 2)), "%00%FF");
}

TEST(UrlQueryTest, DecodesThePathParameter) {
  struct Case {
    std::string query;
    std::optional<std::string> path;
  };
  // An empty string means the name was there without a value, nullopt that no usable pair was
  // found. A pair with a semicolon or a broken escape is skipped and the search goes on, so
  // "path=%zz&path=/c.png" gives "/c.png".
  const std::vector<Case> cases = {
      {"path=%2Fa+b%2B.png", "/a b+.png"},
      {"path=/a.png&path=/b.png", "/a.png"},
      {"x=1&path=/a.png", "/a.png"},
      {"path=/a;b.png", std::nullopt},
      {"path=/a;b.png&path=/c.png", "/c.png"},
      {"path=%zz&path=/c.png", "/c.png"},
      {"path=%4", std::nullopt},
      {"path", ""},
      {"path=", ""},
      {"pa%74h=/a.png", "/a.png"},
      {"path=a=b", "a=b"},
      {"&&path=%00", std::string(1, '\0')},
      {"PATH=/a.png", std::nullopt},
      {"", std::nullopt},
      {"other=1", std::nullopt},
  };
  for (const auto& [query, path] : cases) {
    EXPECT_EQ(queryValue(query, "path"), path) << query;
  }
}

TEST(UrlQueryTest, DecodesHugeQueriesInOnePass) {
  std::string query;
  // Each round adds 7 bytes, so 1.4 million bytes of unusable pairs come before the wanted one.
  for (int i = 0; i < 200000; ++i) query += "a=%zz;&";
  query += "path=" + std::string(1 << 20, 'x');
  EXPECT_EQ(queryValue(query, "path")->size(), std::size_t{1} << 20);
}

}  // namespace
}  // namespace morvel::url
