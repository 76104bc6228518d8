/*
 * Follows a link from its written address to what the app does with it. The first tests give
 * resolveLink and markdownSourcesOf plain strings, with no files behind them, and compare kind,
 * path, fragment or reason. The OpenLinkTest cases then call App::OpenLink on real files in a
 * temporary folder, where a recording shell keeps the dialogs and the paths handed on. OpenLink
 * returns a path when there is Markdown to read; otherwise it returns "", and only the shell's
 * records tell a missing file, a refusal and a file given to its application apart. Path forms and
 * refusal rules depend on the platform, so those tests come in two sets.
 */
#include "navigation/link_target.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace morvel::links {
namespace {

using enum LinkKind;

// One row of the address tables. The fragment may be left out of a row and is then expected to be
// empty; for Refused rows it is not compared.
struct Case {
  std::string address;
  LinkKind kind;
  std::string path;  // for Refused: a piece of the reason
  std::string fragment = {};
};

// Resolves each row's address against documentFolder. A wrong kind ends the whole table, because
// ASSERT_EQ returns from this function and the path checks after it would mean nothing.
void expectResolved(const std::vector<Case>& cases, std::string_view documentFolder) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const LinkTarget target = resolveLink(c.address, documentFolder);
    ASSERT_EQ(target.kind, c.kind) << target.reason;
    if (c.kind == Refused) {
      EXPECT_NE(target.reason.find(c.path), std::string::npos) << target.reason;
      // A refusal carries a reason and no path, so a caller cannot go on with a half-resolved one.
      EXPECT_EQ(target.path, "");
    } else {
      EXPECT_EQ(target.path, c.path);
      EXPECT_EQ(target.fragment, c.fragment);
    }
  }
}

#ifdef _WIN32
// Drives, both separators, file: addresses of a drive, and shares, which
// are other hosts'.
TEST(LinkTargetTest, ResolvesAddressesAgainstTheDocumentsFolder) {
  // "notes.md\" is a LocalFile although its cleaned path ends in .md: the closing separator marks
  // a folder, and that is judged before cleaning removes it. The root "D:\" keeps its separator.
  // From C:\docs\guide, "../../../x.md" takes three steps up where only two folders exist, so it
  // is refused rather than stopped at the root. The drive letter keeps its case, as "d:\x.md"
  // shows.
  const std::vector<Case> cases = {
      {"other.md", Markdown, "C:\\docs\\guide\\other.md"},
      {"../README.md", Markdown, "C:\\docs\\README.md"},
      {"sub\\..\\sub/deep.markdown", Markdown, "C:\\docs\\guide\\sub\\deep.markdown"},
      {"%E7%AC%94%E8%AE%B0.md#top", Markdown, "C:\\docs\\guide\\笔记.md", "top"},
      {"D:/notes/x.md", Markdown, "D:\\notes\\x.md"},
      {"file:///C:/My%20Notes.md#top", Markdown, "C:\\My Notes.md", "top"},
      {"FILE://localhost/d:/x.md", Markdown, "d:\\x.md"},
      {"picture.png", LocalFile, "C:\\docs\\guide\\picture.png"},
      {"notes.md\\", LocalFile, "C:\\docs\\guide\\notes.md"},
      {"sub\\..", LocalFile, "C:\\docs\\guide"},
      {"file:///D:/", LocalFile, "D:\\"},
      {"\\\\server\\share\\x.md", Refused, "another host"},
      {"//server/share/x.md", Refused, "another host"},
      {"file://server/share/x.md", Refused, "another host"},
      {"file:///srv/x.md", Refused, "without a drive"},
      {"../../../x.md", Refused, "above the root"},
      {"C:\\..\\x.md", Refused, "above the root"},
      {"a%00.md", Refused, "control character"},
      {std::string(256, 'a') + ".md", Refused, "too long"},
  };
  expectResolved(cases, "C:\\docs\\guide");
}

// A relative folder has no root to climb above, so spare ".." steps stay in the path. From "docs",
// "../../x.md" uses one step to leave docs and keeps the other, giving "..\x.md".
TEST(LinkTargetTest, ARelativeFolderStaysRelative) {
  EXPECT_EQ(resolveLink("other.md", ".").path, "other.md");
  EXPECT_EQ(resolveLink("../../x.md", "docs").path, "..\\x.md");
  EXPECT_EQ(resolveLink("D:/abs/x.md", "docs").path, "D:\\abs\\x.md");
}
#else
TEST(LinkTargetTest, ResolvesAddressesAgainstTheDocumentsFolder) {
  // With ".md" added the name is 259 bytes long, while the whole path is still short, so the row
  // tests the limit on a single name.
  const std::string longName(256, 'a');
  // The fragment starts at the first "#", so "other.md?plain=1#a#b" gives "a#b", and the query
  // before it is dropped. Escapes in the path are decoded once split off: "%2f" becomes a real
  // separator, while "100%.md" and "a%zz.md" hold no valid escape and stay as written. Control
  // characters are refused whether written raw or as an escape. A name that is nothing but ".md"
  // has no stem and is not Markdown.
  const std::vector<Case> cases = {
      // Relative addresses, with the path rules' cleaning.
      {"other.md", Markdown, "/docs/guide/other.md"},
      {"./other.md", Markdown, "/docs/guide/other.md"},
      {"../README.md", Markdown, "/docs/README.md"},
      {"sub/../sub/./deep.markdown", Markdown, "/docs/guide/sub/deep.markdown"},
      {"NOTES.MD", Markdown, "/docs/guide/NOTES.MD"},
      {"a.MarkDown", Markdown, "/docs/guide/a.MarkDown"},
      // Fragments and queries are split off; the fragment stays as written.
      {"other.md#install", Markdown, "/docs/guide/other.md", "install"},
      {"other.md#%E5%AE%89%E8%A3%85", Markdown, "/docs/guide/other.md", "%E5%AE%89%E8%A3%85"},
      {"other.md?plain=1#a#b", Markdown, "/docs/guide/other.md", "a#b"},
      // Escapes, blanks and names in other scripts.
      {"My%20Notes.md", Markdown, "/docs/guide/My Notes.md"},
      {"My Notes.md", Markdown, "/docs/guide/My Notes.md"},
      {"%E7%AC%94%E8%AE%B0.md", Markdown, "/docs/guide/笔记.md"},
      {"笔记.md", Markdown, "/docs/guide/笔记.md"},
      {"100%.md", Markdown, "/docs/guide/100%.md"},
      {"a%2fb.md", Markdown, "/docs/guide/a/b.md"},
      {"a%zz.md", Markdown, "/docs/guide/a%zz.md"},
      // Absolute paths and file: addresses.
      {"/srv/x.md", Markdown, "/srv/x.md"},
      {"file:///srv/My%20Notes.md#top", Markdown, "/srv/My Notes.md", "top"},
      {"FILE://localhost/srv/x.md", Markdown, "/srv/x.md"},
      {"file:/srv/x.md", Markdown, "/srv/x.md"},
      // Other files and folders go to their application.
      {"picture.png", LocalFile, "/docs/guide/picture.png"},
      {"report.pdf#page=2", LocalFile, "/docs/guide/report.pdf", "page=2"},
      {"README", LocalFile, "/docs/guide/README"},
      {"notes.md/", LocalFile, "/docs/guide/notes.md"},
      {"..", LocalFile, "/docs"},
      {".md", LocalFile, "/docs/guide/.md"},
      {"file:///srv/", LocalFile, "/srv"},
      // Refused kinds.
      {"ftp://host/x.md", Refused, "not a file address"},
      {"javascript:alert(1)", Refused, "not a file address"},
      {"data:text/plain,x", Refused, "not a file address"},
      {"file://server/share/x.md", Refused, "another host"},
      {"//server/x.md", Refused, "another host"},
      {"file:x.md", Refused, "without a full path"},
      {"file://", Refused, "no file"},
      {"?x=1", Refused, "no file"},
      {"../../../x.md", Refused, "above the root"},
      {"/../etc/x.md", Refused, "above the root"},
      {"file:///../x.md", Refused, "above the root"},
      {"a%00.md", Refused, "control character"},
      {"a%0Ab.md", Refused, "control character"},
      {"a\x01.md", Refused, "control character"},
      {"a%7F.md", Refused, "control character"},
      {longName + ".md", Refused, "too long"},
      {std::string(5000, 'b'), Refused, "too long"},
  };
  expectResolved(cases, "/docs/guide");
}

// The folder "." leaves no trace in the result, and an absolute address ignores the folder
// altogether. Steps above a relative folder are kept, not refused, since its place in the file
// system is not known here.
TEST(LinkTargetTest, ARelativeFolderStaysRelative) {
  EXPECT_EQ(resolveLink("other.md", ".").path, "other.md");
  EXPECT_EQ(resolveLink("../../x.md", "docs").path, "../x.md");
  EXPECT_EQ(resolveLink("/abs/x.md", "docs").path, "/abs/x.md");
}
#endif

// Only a last extension of .html, in any case, with a name before it yields sources: "a.b.html"
// gives "a.b.md", but "docs/.html" gives none. The order counts, because .md is preferred to
// .markdown when both files exist.
TEST(LinkTargetTest, AGeneratedSitesPageNamesItsMarkdownSources) {
  const std::vector<std::string> none;
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"ch08-02-strings.html", {"ch08-02-strings.md", "ch08-02-strings.markdown"}},
      {"/book/src/INTRO.HTML", {"/book/src/INTRO.md", "/book/src/INTRO.markdown"}},
      {"a.b.html", {"a.b.md", "a.b.markdown"}},
      {"page.htm", none},
      {"page.html.bak", none},
      {"page.xhtml", none},
      {".html", none},
      {"docs/.html", none},
      {"html", none},
  };
  for (const auto& [page, sources] : cases) {
    EXPECT_EQ(markdownSourcesOf(page), sources) << page;
  }
}

// Gives each test an app whose current document is guide.md in a fresh folder, so that relative
// links resolve against that folder. The app is handed a pointer to the shell; the shell is
// declared before it and so outlives it.
class OpenLinkTest : public ::testing::Test {
 protected:
  OpenLinkTest() : app("") {
    app.startup(&shell);
    document = folder.write("guide.md", "# Guide\n");
    // EXPECT_TRUE and not ASSERT_TRUE, since the ASSERT macros return from their function and
    // cannot be used in a constructor.
    EXPECT_TRUE(app.ReadMarkdown(document).ok());
  }

  // Builds the expected path without touching the disk, so it also serves for files that are
  // missing.
  std::string at(const std::string& name) const { return (folder.path() / name).string(); }

  testing::TempDir folder;
  testing::RecordingShell shell;
  App app;
  std::string document;
};

TEST_F(OpenLinkTest, AMarkdownLinkAnswersThePathToRead) {
  folder.write("My Notes.md", "x");
  // The answer is a bare path to read: "%20" is decoded and "#top" is gone.
  EXPECT_EQ(app.OpenLink("My%20Notes.md#top"), at("My Notes.md"));
  EXPECT_TRUE(shell.dialogs().empty());
  EXPECT_TRUE(shell.handedOnPaths().empty());
}

TEST_F(OpenLinkTest, AMissingTargetShowsTheErrorBoxAndReadsNothing) {
  EXPECT_EQ(app.OpenLink("gone.md"), "");
  EXPECT_EQ(app.OpenLink("gone.png"), "");
  // Here guide.md is a file used as a folder. That counts as a missing target like the others, not
  // as an error of another kind.
  EXPECT_EQ(app.OpenLink("guide.md/inside.md"), "");
  // ASSERT, because the lines below index into the list.
  ASSERT_EQ(shell.dialogs().size(), 3u);
  EXPECT_EQ(shell.dialogs()[0].title, "错误");
  EXPECT_EQ(shell.dialogs()[0].type, "error");
  EXPECT_EQ(shell.dialogs()[0].message, "文件不存在: " + at("gone.md"));
  EXPECT_EQ(shell.dialogs()[1].message, "文件不存在: " + at("gone.png"));
  // A failed link leaves the document that was open as the current one.
  EXPECT_EQ(app.GetCurrentFilePath(), document);
}

// Documentation written for a generated site links the pages it will have;
// where such a page is missing, the Markdown it is made from opens instead.
TEST_F(OpenLinkTest, AMissingPageOfAGeneratedSiteOpensItsMarkdown) {
  folder.write("ch08-02-strings.md", "# Strings\n");
  // Both sources exist, so the row for both.html shows that .md is tried first; long.html has only
  // the .markdown file to fall back on.
  folder.write("both.md", "md");
  folder.write("both.markdown", "markdown");
  folder.write("long.markdown", "markdown");
  folder.write("made.html", "<p>made</p>");
  folder.write("made.md", "md");
  // A folder that bears a source's name must not be taken for the source.
  std::filesystem::create_directory(folder.path() / "folder.md");
  struct Link {
    std::string address;
    std::string read;  // "" when nothing is read
  };
  const std::vector<Link> cases = {
      {"ch08-02-strings.html", at("ch08-02-strings.md")},
      {"ch08-02-strings.html#slices", at("ch08-02-strings.md")},
      {"./sub/../ch08-02-strings.HTML", at("ch08-02-strings.md")},
      {"both.html", at("both.md")},
      {"long.html", at("long.markdown")},
      {"made.html", ""},    // a page that is there goes to its application
      {"folder.html", ""},  // a folder has no text: the page is missing
      {"gone.html", ""},
  };
  for (const auto& [address, read] : cases) {
    EXPECT_EQ(app.OpenLink(address), read) << address;
  }
  // made.html is the only row whose page exists. It goes to the shell even though made.md lies
  // beside it, so the Markdown is a fallback and not a replacement.
  EXPECT_EQ(shell.handedOnPaths(), (std::vector<std::string>{at("made.html")}));
  ASSERT_EQ(shell.dialogs().size(), 2u);
  // The box names the page that was linked, not the Markdown names tried in its place.
  EXPECT_EQ(shell.dialogs()[0].message, "文件不存在: " + at("folder.html"));
  EXPECT_EQ(shell.dialogs()[1].message, "文件不存在: " + at("gone.html"));
}

TEST_F(OpenLinkTest, OtherFilesAndFoldersGoToTheirApplication) {
  folder.write("picture.png", "\x89PNG");
  std::filesystem::create_directory(folder.path() / "sub");
  EXPECT_EQ(app.OpenLink("picture.png"), "");
  EXPECT_EQ(app.OpenLink("sub/"), "");
  // The closing slash of "sub/" is cleaned away before the shell gets the path.
  EXPECT_EQ(shell.handedOnPaths(), (std::vector<std::string>{at("picture.png"), at("sub")}));
}

#ifdef _WIN32
// Windows runs what it opens by the extension: programs, scripts, shortcuts
// and installers are refused, in any case and with the dots and blanks that
// Windows drops from a name's end; other files pass, whatever they hold.
TEST_F(OpenLinkTest, ProgramsScriptsShortcutsAndInstallersAreRefused) {
  std::filesystem::create_directory(folder.path() / "folder.md");
  for (const char* name : {"setup.exe", "TOOL.COM", "run.bat", "run.cmd", "a.ps1", "a.vbs", "a.js",
                           "a.wsf", "setup.msi", "link.lnk", "saver.scr", "old.pif", "panel.cpl",
                           "app.hta", "tool.jar", "settings.reg", "site.url", "folder.md"}) {
    SCOPED_TRACE(name);
    // folder.md already exists as a folder, so no file can be written under that name. It stands
    // in the list because a folder named like a document is neither read nor handed on.
    if (std::string_view(name) != "folder.md") folder.write(name, "MZ");
    EXPECT_EQ(app.OpenLink(name), "");
  }
  // The shell gets "setup.exe" for a link to "setup.exe." or "setup.exe ".
  EXPECT_EQ(app.OpenLink("setup.exe."), "");
  // "%20" decodes to a closing blank, so the extension has to be judged after decoding and after
  // such endings are cut.
  EXPECT_EQ(app.OpenLink("setup.exe%20"), "");
  EXPECT_TRUE(shell.handedOnPaths().empty());

  folder.write("program.txt", "MZ\x90");
  // A name without a dot has no extension, even when the name itself equals a refused one.
  folder.write("exe", "x");
  EXPECT_EQ(app.OpenLink("program.txt"), "");
  EXPECT_EQ(app.OpenLink("exe"), "");
  EXPECT_EQ(shell.handedOnPaths(), (std::vector<std::string>{at("program.txt"), at("exe")}));
  // A refusal raises no error box; that is how it differs from a missing file.
  EXPECT_TRUE(shell.dialogs().empty());
  EXPECT_EQ(app.GetCurrentFilePath(), document);
}

// A document another program holds open without sharing it: the read, not
// the link, reports it.
TEST_F(OpenLinkTest, AnUnreadableDocumentIsLeftToTheReadToReport) {
  const std::string locked = folder.write("locked.md", "secret");
  // The share mode 0 keeps others from opening the file until the handle is closed, so the holder
  // stays open over both the link and the read.
  const HANDLE holder = ::CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_EQ(app.OpenLink("locked.md"), locked);
  EXPECT_FALSE(app.ReadMarkdown(locked).ok());
  ::CloseHandle(holder);
}
#else
TEST_F(OpenLinkTest, ProgramsScriptsDesktopEntriesAndSpecialFilesAreRefused) {
  // The literal is split because a hex escape takes in every hex digit that follows, and the E of
  // ELF is one.
  const std::string program = folder.write("tool",
                                           "\x7f"
                                           "ELF....");
  ::chmod(program.c_str(), 0755);
  // The extension says image, but the content starts with "#!", so the name alone does not decide.
  folder.write("run.png", "#!/bin/sh\necho hi\n");
  folder.write("app.desktop", "[Desktop Entry]\n");
  folder.write("build.SH", "echo hi\n");
  // This file has the program's opening bytes without the executable bit; notes.txt below has the
  // bit and harmless text. Either one is enough for a refusal.
  folder.write("plain-elf",
               "\x7f"
               "ELF");
  const std::string executableText = folder.write("notes.txt", "text");
  ::chmod(executableText.c_str(), 0700);
  // Opening a pipe for reading normally waits for a writer, and none comes here. An OpenLink that
  // opened the pipes in that way would hang the test, so they must be told apart first.
  ASSERT_EQ(::mkfifo(at("pipe.png").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(at("pipe.md").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.path() / "folder.md");

  for (const char* name : {"tool", "run.png", "app.desktop", "build.SH", "plain-elf", "notes.txt",
                           "pipe.png", "pipe.md", "folder.md"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(app.OpenLink(name), "");
  }
  EXPECT_TRUE(shell.handedOnPaths().empty());
  // Refusals are silent: no box is shown and the current document stays.
  EXPECT_TRUE(shell.dialogs().empty());
  EXPECT_EQ(app.GetCurrentFilePath(), document);
}

TEST_F(OpenLinkTest, AnUnreadableDocumentIsLeftToTheReadToReport) {
  // Taking all mode bits away leaves the file in place, so the link still counts as found and its
  // path is returned.
  const std::string locked = folder.write("locked.md", "secret");
  ::chmod(locked.c_str(), 0);
  // The read, not the link, reports it; as root the read even succeeds.
  EXPECT_EQ(app.OpenLink("locked.md"), locked);
  if (::geteuid() != 0) {
    EXPECT_FALSE(app.ReadMarkdown(locked).ok());
  }
}

#endif

}  // namespace
}  // namespace morvel::links
