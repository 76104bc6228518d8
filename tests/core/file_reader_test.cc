#include "support/file_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "testing/temp_dir.h"

namespace morvel {
namespace {

TEST(FileReaderTest, RefusesFilesPastTheLimitWithTheReason) {
  testing::TempDir dir;
  const std::string ten = dir.write("ten.md", "0123456789");
  struct Case {
    std::uint64_t limit;
    bool ok;
  };
  for (const Case& c : {Case{10, true}, Case{9, false}, Case{0, false}}) {
    const Result<std::string> read = readWholeFile(ten, nullptr, c.limit);
    EXPECT_EQ(read.ok(), c.ok) << c.limit;
    if (!c.ok) {
      EXPECT_EQ(read.error().message, "read " + ten + ": file too large: more than " +
                                          std::to_string(c.limit) + " bytes" +
                                          (c.limit == 0 ? " (0 MiB)" : ""));
    }
  }
  // A 2 GB sparse file is refused at once, before any byte is read.
  const std::string sparse = dir.write("sparse.md", "# big");
  ASSERT_EQ(::truncate(sparse.c_str(), off_t{2} << 30), 0);
  const Result<std::string> big = readWholeFile(sparse);
  ASSERT_FALSE(big.ok());
  EXPECT_EQ(big.error().message,
            "read " + sparse + ": file too large: more than 268435456 bytes (256 MiB)");
}

// A long text is read straight into one buffer of its size, with room for
// one more byte: never moved into a larger one at the file's end.
TEST(FileReaderTest, TheTextComesInOneBufferWithRoomForOneMoreByte) {
  testing::TempDir dir;
  const std::string path = dir.write("notes.md", std::string(100000, 'n'));
  const Result<std::string> read = readWholeFile(path);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), std::string(100000, 'n'));
  EXPECT_GT(read.value().capacity(), read.value().size());
  EXPECT_LE(read.value().capacity(), read.value().size() + 16);
}

TEST(FileReaderTest, AFileThatKeepsGrowingEndsTheRead) {
  testing::TempDir dir;
  const std::string path = dir.write("growing.md", "start\n");
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const std::string chunk(std::size_t{64} * 1024, 'x');
    for (std::size_t written = 0; !stop && fd >= 0 && written < (64u << 20);
         written += chunk.size()) {
      if (::write(fd, chunk.data(), chunk.size()) < 0) break;
    }
    if (fd >= 0) ::close(fd);
  });
  // Either the read ends with what was there, or the file outgrew the limit:
  // never a read that follows the writer for ever.
  constexpr std::uint64_t kLimit = 4 << 20;
  for (int i = 0; i < 20; ++i) {
    const Result<std::string> read = readWholeFile(path, nullptr, kLimit);
    if (read.ok()) {
      EXPECT_LE(read.value().size(), kLimit);
      EXPECT_TRUE(read.value().starts_with("start\n"));
    } else {
      EXPECT_NE(read.error().message.find("file too large"), std::string::npos);
    }
  }
  stop = true;
  writer.join();
}

}  // namespace
}  // namespace morvel
