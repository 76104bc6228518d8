/*
 * Checks how filterGlobs turns a semicolon-separated Windows filter into globs that ignore letter
 * case.
 */
#include "menu/file_filter_globs.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(FileFilterGlobs, KeepTheWindowsMeaning) {
  struct Case {
    std::string patterns;
    std::vector<std::string> expected;
  };
  // Blanks around patterns and empty entries are dropped; *.* becomes * so that names without a
  // dot match too.
  const Case cases[] = {
      {"*.md;*.markdown", {"*.[mM][dD]", "*.[mM][aA][rR][kK][dD][oO][wW][nN]"}},
      {"*.*", {"*"}},
      {" *.MD ; ;*.txt", {"*.[mM][dD]", "*.[tT][xX][tT]"}},
      {"笔记*.md", {"笔记*.[mM][dD]"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patterns);
    EXPECT_EQ(filterGlobs(c.patterns), c.expected);
  }
}

}  // namespace
}  // namespace morvel
