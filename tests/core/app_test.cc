/*
 * Exercises App on real files in a temporary folder: what a read returns, how it moves the file
 * path and the base path together, what a failure says, and whether parallel reads keep the two
 * paths in step. The fixture gives each of its tests a fresh App, started with a recording shell.
 * Failed reads must leave the document state untouched. Platform branches cover what differs
 * between systems, such as FIFOs and the way a file is made unreadable.
 */
#include "app/app.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <thread>
#include <vector>

#include "images/image_rewrite.h"
#include "support/path_rules.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace morvel {
namespace {

// Runs a test body in another current folder, for relative paths.
class CurrentFolder {
 public:
  // The old folder is saved before the change and restored by the destructor, also when a failed
  // ASSERT leaves the test early. The current folder belongs to the whole process, so no other
  // thread may rely on it meanwhile.
  explicit CurrentFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

class AppTest : public ::testing::Test {
 protected:
  AppTest() { app.startup(&shell); }

  // Declared before app, so it is built first and destroyed last: app is handed its address at
  // startup.
  testing::RecordingShell shell;
  App app{""};
  testing::TempDir dir;
};

TEST_F(AppTest, ReadsTheWholeFileAndMovesTheDocumentState) {
  const std::string text = "\xEF\xBB\xBF# Title\r\n\r\nbody\n";
  const std::string path = dir.write("docs/a.md", text);
  const Result<std::string> read = app.ReadMarkdown(path);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), text.substr(3));  // line endings kept, the byte-order mark dropped
  EXPECT_EQ(app.GetCurrentFilePath(), path);
  EXPECT_EQ(app.documentState().basePath, (dir.path() / "docs").string());

  // An empty file is a document too: reading it succeeds, also a second time, and moves the
  // current path.
  const std::string empty = dir.write("empty.md", "");
  ASSERT_TRUE(app.ReadMarkdown(empty).ok());
  EXPECT_EQ(app.ReadMarkdown(empty).value(), "");
  EXPECT_EQ(app.GetCurrentFilePath(), empty);
}

// The UTF-16 bytes of `text` (no code point above U+FFFF) behind a
// byte-order mark, little- or big-endian.
std::string utf16WithMark(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    // For U+00E9 high is 00 and low is E9, so little-endian appends E9 00 and big-endian 00 E9.
    // The braces below build each pair from two characters, which keeps a zero byte.
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// What Windows editors save reads as the text it holds, its images
// rewritten like those of any other document.
TEST_F(AppTest, ReadsTextSavedWithAByteOrderMark) {
  const std::string text = "# T\xC3\xA9\n![](a b.png)";
  // The same text as above: the letter is the two bytes C3 A9 in UTF-8 and the one unit 00E9 here.
  const std::u16string units = u"# T\u00e9\n![](a b.png)";
  struct Case {
    std::string name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"UTF-8", "\xEF\xBB\xBF" + text},
      {"UTF-16 LE", utf16WithMark(units, false)},
      {"UTF-16 BE", utf16WithMark(units, true)},
  };
  // The image's relative target is resolved against the document's folder. The expected address
  // comes from localImageUrl itself, so this test covers the replacement in the text, not the form
  // of the address.
  const std::string image = localImageUrl((dir.path() / "a b.png").string());
  for (const auto& [name, bytes] : cases) {
    const Result<std::string> read = app.ReadMarkdown(dir.write("doc.md", bytes));
    ASSERT_TRUE(read.ok()) << name;
    EXPECT_EQ(read.value(), "# T\xC3\xA9\n![](" + image + ")") << name;
  }
}

TEST_F(AppTest, StoresThePathAsGivenAndItsFolderPart) {
  dir.write("notes.md", "n");
  dir.write("sub/inner.md", "i");
  // A local of the test, so the old folder is restored before the fixture's temporary folder is
  // torn down.
  CurrentFolder here(dir.path());
  struct Case {
    std::string path;
    std::string basePath;
  };
  const Case cases[] = {
      {"notes.md", "."},        {"./notes.md", "."},
      {"sub//inner.md", "sub"}, {"sub/../notes.md", "."},  // resolved lexically
      {"--help", ""},  // a path like any other: here it does not exist
  };
  for (const Case& c : cases) {
    // An empty basePath marks the case whose read must fail.
    if (c.basePath.empty()) {
      EXPECT_FALSE(app.ReadMarkdown(c.path).ok()) << c.path;
      continue;
    }
    ASSERT_TRUE(app.ReadMarkdown(c.path).ok()) << c.path;
    EXPECT_EQ(app.documentState().filePath, c.path);
    EXPECT_EQ(app.documentState().basePath, c.basePath) << c.path;
  }
}

TEST_F(AppTest, FailedReadsKeepTheStateAndSayWhy) {
  // One good read comes first, so that there is a state which each failure below could wrongly
  // change.
  const std::string good = dir.write("good.md", "ok");
  ASSERT_TRUE(app.ReadMarkdown(good).ok());
  const std::string folder = (dir.path() / "folder").string();
  std::filesystem::create_directory(folder);
  const std::string missing = (dir.path() / "missing.md").string();

  struct Case {
    std::string path;
    std::string error;
  };
  // The last of these paths has a zero byte inside. Its length of 2 is given explicitly, since a
  // literal read as a C string would end at the zero, and the message must repeat the whole path.
  std::vector<Case> cases = {
      {missing, "failed to read file: open " + missing + ": No such file or directory"},
      {"", "failed to read file: open : No such file or directory"},
      {folder, "failed to read file: read " + folder + ": Is a directory"},
      {good + std::string("\0x", 2),
       "failed to read file: open " + good + std::string("\0x", 2) + ": Invalid argument"},
  };
  const std::string belowFile = (dir.path() / "good.md" / "x").string();
#ifdef _WIN32
  // Windows has no FIFOs, and a file on the way is a path not found.
  cases.push_back(
      {belowFile, "failed to read file: open " + belowFile + ": No such file or directory"});
#else
  // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
  // the test here.
  const std::string fifo = (dir.path() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({fifo, "failed to read file: read " + fifo + ": not a regular file"});
  cases.push_back({belowFile, "failed to read file: open " + belowFile + ": Not a directory"});
#endif
  for (const Case& c : cases) {
    const Result<std::string> read = app.ReadMarkdown(c.path);
    ASSERT_FALSE(read.ok()) << c.path;
    EXPECT_EQ(read.error().message, c.error);
    EXPECT_EQ(app.GetCurrentFilePath(), good);
    EXPECT_EQ(app.documentState().basePath, dir.path().string());
  }
}

#ifdef _WIN32
// Windows has no mode bits to take away; a file another program holds open
// without sharing it is what cannot be read.
TEST_F(AppTest, UnreadableFileIsRejected) {
  const std::string locked = dir.write("locked.md", "secret");
  // The share mode of 0 makes other attempts to open the file fail until this handle is closed.
  const HANDLE holder = ::CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const Result<std::string> read = app.ReadMarkdown(locked);
  ::CloseHandle(holder);
  // Checked only after the handle is closed: a failing ASSERT returns at once and would otherwise
  // leave the file locked.
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().message, "failed to read file: open " + locked + ": Permission denied");
  EXPECT_EQ(app.GetCurrentFilePath(), "");
}
#else
// Root reads files without read permission, so under root the read runs in
// a child process that has given up its rights.
std::string readAsUnprivileged(App& app, const std::string& path) {
  if (::geteuid() != 0) {
    const Result<std::string> read = app.ReadMarkdown(path);
    return read.ok() ? "read" : read.error().message;
  }
  // Carries the outcome from the child back to the parent, as the two share no memory after the
  // fork.
  int channel[2];
  if (::pipe(channel) != 0) return "pipe failed";
  const pid_t child = ::fork();
  // The child ends with _exit, so it neither goes on with the remaining tests nor runs the exit
  // handlers inherited from the parent.
  if (child == 0) {
    ::close(channel[0]);
    std::string outcome = "could not drop rights";
    // The group goes first: once setuid has given up root, setgid would no longer be permitted.
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
      const Result<std::string> read = app.ReadMarkdown(path);
      outcome = read.ok() ? "read" : read.error().message;
    }
    const ssize_t written = ::write(channel[1], outcome.data(), outcome.size());
    ::_exit(written < 0 ? 1 : 0);
  }
  ::close(channel[1]);
  std::string outcome;
  char buffer[512];
  // read returns 0 only when every write end is closed, which is why the parent closes its own
  // before this loop.
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, n);
  ::close(channel[0]);
  ::waitpid(child, nullptr, 0);
  return outcome;
}

TEST_F(AppTest, UnreadableFileIsRejected) {
  // The folder is then opened to all users, so that the refusal comes from the file's mode of 0
  // and not from the way to it.
  const std::string locked = dir.write("locked.md", "secret");
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(locked.c_str(), 0);
  EXPECT_EQ(readAsUnprivileged(app, locked),
            "failed to read file: open " + locked + ": Permission denied");
  EXPECT_EQ(app.GetCurrentFilePath(), "");
}
#endif

TEST_F(AppTest, OverlappingReadsLeaveBothFieldsDescribingOneFile) {
  const std::size_t size = std::size_t{64} * 1024;
  const std::string first = dir.write("one/a.md", std::string(size, 'a'));
  const std::string second = dir.write("two/b.md", std::string(size, 'b'));
  std::vector<std::thread> readers;
  std::atomic<bool> torn{false};
  for (int i = 0; i < 8; ++i) {
    readers.emplace_back([&, i] {
      for (int round = 0; round < 50; ++round) {
        // Neighbouring threads start on different files and each alternates: in round 0 thread 0
        // reads second and thread 1 reads first.
        const std::string& path = (i + round) % 2 ? first : second;
        const Result<std::string> read = app.ReadMarkdown(path);
        if (!read.ok() || read.value()[0] != (path == first ? 'a' : 'b')) torn = true;
        // Another thread may have read since, so the state need not describe this thread's path;
        // its two fields must only agree with each other.
        const App::DocumentState state = app.documentState();
        if (paths::folderPart(state.filePath) != state.basePath) torn = true;
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_FALSE(torn);
  const App::DocumentState state = app.documentState();
  EXPECT_EQ(paths::folderPart(state.filePath), state.basePath);
}

TEST_F(AppTest, SmallOperations) {
  // Text that looks like an option is stored as a path like any other.
  App started("--help");
  EXPECT_EQ(started.GetInitialFilePath(), "--help");
  started.SetInitialFilePath("x.md");
  EXPECT_EQ(started.GetInitialFilePath(), "x.md");
  // Setting the initial path reads nothing, so there is no current file yet.
  EXPECT_EQ(started.GetCurrentFilePath(), "");
  EXPECT_EQ(started.Greet("x"), "Hello x, It's show time!");
  EXPECT_EQ(started.Greet(""), "Hello , It's show time!");
}

}  // namespace
}  // namespace morvel
