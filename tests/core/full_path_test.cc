// Full paths as the system makes them: cleaned first, then made absolute
// against the current folder (and on Windows the current drive).
#include "support/full_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/path_rules.h"
#include "testing/temp_dir.h"

namespace morvel::paths {
namespace {

struct Case {
  std::string path;
  std::string full;  // below the current folder when relative
};

TEST(FullPathTest, CleansAndResolvesAgainstTheCurrentFolder) {
  testing::TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::string here = testing::utf8Of(std::filesystem::current_path());
#ifdef _WIN32
  const std::string drive = here.substr(0, 2);
  const Case cases[] = {
      {"a.png", here + "\\a.png"},
      {"sub/../b.png", here + "\\b.png"},
      {".\\笔记\\c.png", here + "\\笔记\\c.png"},
      // A single separator starts from the current drive's root; the
      // current drive's name alone from its current folder.
      {"\\x\\y.png", drive + "\\x\\y.png"},
      {drive + "rel.png", here + "\\rel.png"},
      {"D:/pics/../a.png", "D:\\a.png"},
      {"\\\\server\\share\\a.png", "\\\\server\\share\\a.png"},
  };
#else
  const Case cases[] = {
      {"a.png", here + "/a.png"},
      {"sub/../b.png", here + "/b.png"},
      {"./笔记//c.png", here + "/笔记/c.png"},
      {"/srv/../x/y.png", "/x/y.png"},
      {"C:\\a.png", here + "/C:\\a.png"},
  };
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(fullPath(c.path), c.full);
  }
  EXPECT_EQ(fullPath(std::string("a\0b", 3)), std::nullopt);
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace morvel::paths
