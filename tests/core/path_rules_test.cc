/*
 * Checks the path rules as pure text, with no file system involved. The tables give clean, join
 * and folderPart an explicit Flavour, so both the Windows and the POSIX rules are tested on either
 * platform; one test alone leaves the flavour to the default. FolderJoiner has no table of its
 * own: it is compared with join over generated strings, so the join tables stand behind both.
 */
#include "support/path_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvel::paths {
namespace {

using enum Flavour;

// A row for functions of one path, shared by the clean and folderPart tables. The input is also
// printed on failure, so it serves as the row's name.
struct Case {
  std::string input;
  std::string expected;
};

// Rows are filled by position: the folder first, then the reference found in the document, then
// the result.
struct JoinCase {
  std::string base;
  std::string reference;
  std::string expected;
};

TEST(PathRulesTest, CleansWindowsPaths) {
  // What a surplus ".." does depends on the root. "D:\notes\..\..\..\x.png" has one, so the extra
  // steps are dropped and "D:\x.png" is left. "D:a\..\..\b" has a drive but no root: the first
  // ".." cancels "a", the second has nothing to cancel and stays, giving "D:..\b".
  const std::vector<Case> cases = {
      {"D:\\notes\\images\\logo.png", "D:\\notes\\images\\logo.png"},
      {"D:/notes/./images//logo.png", "D:\\notes\\images\\logo.png"},
      {"D:\\notes\\..\\shared\\a.png", "D:\\shared\\a.png"},
      {"D:\\..", "D:\\"},
      {"D:\\notes\\..\\..\\..\\x.png", "D:\\x.png"},
      {"D:\\", "D:\\"},
      {"D:/", "D:\\"},
      {"D:\\a\\", "D:\\a"},
      {"D:", "D:."},
      {"D:a\\..\\..\\b", "D:..\\b"},
      {"\\\\server\\share\\a\\..\\b", "\\\\server\\share\\b"},
      {"//server/share/x/", "\\\\server\\share\\x"},
      {"\\\\server\\share", "\\\\server\\share"},
      {"\\\\server\\share\\..", "\\\\server\\share\\"},
      {"\\a\\\\b\\", "\\a\\b"},
      {"a\\b\\..\\..", "."},
      {"..\\..\\a", "..\\..\\a"},
      {"a/../../b/./c", "..\\b\\c"},
      {".", "."},
      {"", "."},
      {"图片\\流程 #1.png", "图片\\流程 #1.png"},
      {"1:\\x", "1:\\x"},  // no drive letter, so "1:" is an ordinary element
      // Cleaning must not turn a relative path into a drive (found by fuzzing).
      {"a\\..\\c:", ".\\c:"},
      {"a/../c:/x", ".\\c:\\x"},
      {".\\c:", ".\\c:"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(clean(input, Windows), expected) << input;
  }
}

// The default flavour is the platform's own: drives and backslashes on
// Windows, only "/" elsewhere.
TEST(PathRulesTest, TheDefaultFlavourIsThePlatformsOwn) {
#ifdef _WIN32
  EXPECT_EQ(kNative, Windows);
  EXPECT_EQ(clean("C:/a/../b"), "C:\\b");
  EXPECT_EQ(join("C:\\docs", "..\\x.png"), "C:\\x.png");
  EXPECT_TRUE(isAbsolute("C:\\x"));
#else
  EXPECT_EQ(kNative, Posix);
  EXPECT_EQ(clean("C:/a/../b"), "C:/b");
  // With the POSIX rules "..\x.png" is a single name, so its dots do not climb out of "/docs".
  EXPECT_EQ(join("/docs", "..\\x.png"), "/docs/..\\x.png");
  EXPECT_FALSE(isAbsolute("C:\\x"));
#endif
}

TEST(PathRulesTest, CleansPosixPaths) {
  // Two leading slashes shrink to one here, while the Windows rules keep them as the start of a
  // share.
  const std::vector<Case> cases = {
      {"/home/me/notes/images/logo.png", "/home/me/notes/images/logo.png"},
      {"/a/./b//c/", "/a/b/c"},
      {"/a/../../b", "/b"},
      {"/..", "/"},
      {"/", "/"},
      {"//", "/"},
      {"a/b/../..", "."},
      {"../../a", "../../a"},
      {"a/../../b", "../b"},
      {"", "."},
      {"a\\b/../c", "c"},  // a backslash is part of a name here
      {"D:/x", "D:/x"},
      {"//server/share/x", "/server/share/x"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(clean(input, Posix), expected) << input;
  }
}

TEST(PathRulesTest, JoinsReferencesBelowTheBaseFolder) {
  // The document D:\notes\guide.md and the references its text may hold.
  const std::vector<JoinCase> windows = {
      {"D:\\notes", "images/logo.png", "D:\\notes\\images\\logo.png"},
      {"D:\\notes", "./images//logo.png", "D:\\notes\\images\\logo.png"},
      {"D:\\notes", "../shared/a.png", "D:\\shared\\a.png"},
      {"D:\\notes", "/pic.png", "D:\\notes\\pic.png"},
      {"D:\\notes", "pics\\a b.png", "D:\\notes\\pics\\a b.png"},
      {"D:\\notes", "图片/流程 #1 & 2+3%.png", "D:\\notes\\图片\\流程 #1 & 2+3%.png"},
      {"D:\\notes", "../../../x.png", "D:\\x.png"},
      {"D:\\", "img.png", "D:\\img.png"},
      {"D:\\", "//img.png", "D:\\img.png"},
      {"D:", "img.png", "D:img.png"},
      {".", "img.png", "img.png"},
      {".", "../img.png", "..\\img.png"},
      {"docs", "a/b.png", "docs\\a\\b.png"},
      {"\\\\server\\share\\notes", "..\\..\\x.png", "\\\\server\\share\\x.png"},
      {"D:\\notes", "C:\\pics\\x.png", "D:\\notes\\C:\\pics\\x.png"},
      {"D:\\notes", "HTTPS://example.com/a.png", "D:\\notes\\HTTPS:\\example.com\\a.png"},
  };
  for (const auto& [base, reference, expected] : windows) {
    EXPECT_EQ(join(base, reference, Windows), expected) << base << " + " << reference;
  }

  // From "/home/me/notes" three ".." reach the root and the fourth is dropped, hence "/x.png".
  const std::vector<JoinCase> posix = {
      {"/home/me/notes", "images/logo.png", "/home/me/notes/images/logo.png"},
      {"/home/me/notes", "/pic.png", "/home/me/notes/pic.png"},
      {"/home/me/notes", "../../../../x.png", "/x.png"},
      {"/", "//img.png", "/img.png"},
      {".", "img.png", "img.png"},
      {"docs", "../a b.png", "a b.png"},
      {"/n", "pics\\a.png", "/n/pics\\a.png"},
      {"/n", "D:", "/n/D:"},
  };
  for (const auto& [base, reference, expected] : posix) {
    EXPECT_EQ(join(base, reference, Posix), expected) << base << " + " << reference;
  }
}

// Every string of up to `length` characters of `alphabet`.
std::vector<std::string> allStrings(std::string_view alphabet, std::size_t length) {
  // The empty string is the seed that the first round extends, and is itself one of the results.
  std::vector<std::string> strings = {""};
  for (std::size_t begin = 0, size = 1; size <= length; ++size) {
    // The strings from begin to end are those of the previous length. The end is fixed before the
    // loop because push_back grows the vector, and a loop up to the live size would go on
    // extending its own additions.
    const std::size_t end = strings.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (const char c : alphabet) strings.push_back(strings[i] + c);
    }
    begin = end;
  }
  return strings;
}

TEST(PathRulesTest, FolderJoinerAppendsWhatJoinGives) {
  // Folders and references of every shape the rules tell apart: drives,
  // shares whole and partial, roots, ".", "..", runs of separators, colons.
  const std::vector<std::string> tails = allStrings("D./\\:", 3);
  // Five characters in lengths 0 to 3 make 1 + 5 + 25 + 125 = 156 tails, and five prefixes make
  // 780 folders of them. Each folder meets each tail in both flavours, about 243,000 joins, so a
  // longer length soon gets slow.
  std::vector<std::string> folders;
  for (const std::string prefix : {"", "D:", "\\\\s\\h", "//s/", "\\\\"}) {
    for (const std::string& tail : tails) folders.push_back(prefix + tail);
  }
  for (const Flavour flavour : {Windows, Posix}) {
    for (const std::string& folder : folders) {
      // One joiner serves all references of its folder, so anything an earlier append left behind
      // in it would show up in a later comparison.
      const FolderJoiner joiner(folder, flavour);
      std::string out = "x";  // text already there stays, and offsets count from it
      for (const std::string& reference : tails) {
        // Cuts the previous result off but keeps the "x" that every append has to leave alone.
        out.resize(1);
        joiner.appendJoined(out, reference);
        // ASSERT ends the test at the first mismatch; with EXPECT one broken rule could print
        // thousands of lines.
        ASSERT_EQ(out, "x" + join(folder, reference, flavour))
            << folder << " + " << reference << (flavour == Windows ? " (Windows)" : " (POSIX)");
      }
    }
  }
}

TEST(PathRulesTest, TakesTheFolderPart) {
  // The folder comes back cleaned, so "docs/sub/../guide.md" gives "docs", and a bare name gives
  // "." rather than an empty string. Directly below a drive or share root the closing separator
  // stays, as in "D:\".
  const std::vector<Case> windows = {
      {"D:\\notes\\guide.md", "D:\\notes"},
      {"D:\\a.md", "D:\\"},
      {"D:/a.md", "D:\\"},
      {"guide.md", "."},
      {"docs\\guide.md", "docs"},
      {"docs/sub/../guide.md", "docs"},
      {"\\\\server\\share\\a.md", "\\\\server\\share\\"},
      {"\\\\server\\share\\docs\\a.md", "\\\\server\\share\\docs"},
      {"D:a.md", "D:."},
  };
  for (const auto& [input, expected] : windows) {
    EXPECT_EQ(folderPart(input, Windows), expected) << input;
  }
  const std::vector<Case> posix = {
      {"/home/me/guide.md", "/home/me"}, {"/guide.md", "/"},  {"guide.md", "."},
      {"docs/guide.md", "docs"},         {"./guide.md", "."}, {"a\\b.md", "."},
  };
  for (const auto& [input, expected] : posix) {
    EXPECT_EQ(folderPart(input, Posix), expected) << input;
  }
}

// On Windows a path needs both a drive or share and a root to be absolute: "D:x" still depends on
// the current folder of D, and "\x" on the current drive.
TEST(PathRulesTest, TellsAbsolutePaths) {
  EXPECT_TRUE(isAbsolute("D:\\x", Windows));
  EXPECT_TRUE(isAbsolute("D:/x", Windows));
  EXPECT_TRUE(isAbsolute("\\\\server\\share\\x", Windows));
  EXPECT_FALSE(isAbsolute("D:x", Windows));
  EXPECT_FALSE(isAbsolute("\\x", Windows));
  EXPECT_FALSE(isAbsolute("x", Windows));
  EXPECT_TRUE(isAbsolute("/x", Posix));
  EXPECT_FALSE(isAbsolute("x", Posix));
  EXPECT_FALSE(isAbsolute("", Posix));
}

}  // namespace
}  // namespace morvel::paths
