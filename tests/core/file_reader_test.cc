#include "support/file_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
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
  std::filesystem::resize_file(testing::pathFromUtf8(sparse), std::uintmax_t{2} << 30);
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
    std::ofstream out(testing::pathFromUtf8(path), std::ios::binary | std::ios::app);
    const std::string chunk(std::size_t{64} * 1024, 'x');
    for (std::size_t written = 0; !stop && out && written < (64u << 20); written += chunk.size()) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      out.flush();
    }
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

// Bytes come as they are on disk: no line ends turned into others, and no
// Ctrl+Z (0x1A) that ends the text, as a text-mode read on Windows would.
TEST(FileReaderTest, TheBytesComeAsTheyAreOnDisk) {
  testing::TempDir dir;
  const std::string bytes(
      "a\r\nb\x1A"
      "c\n\0d\r",
      10);
  const Result<std::string> read = readWholeFile(dir.write("bytes.md", bytes));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), bytes);
}

// Names beyond ASCII (and beyond the ANSI code page on Windows) are found.
TEST(FileReaderTest, NamesInUtf8AreFound) {
  testing::TempDir dir;
  for (const char* name : {"笔记.md", "文件夹/说明.md", "Ünïcödé.md", "emoji 😀.md"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.write(name, name);
    const Result<std::string> read = readWholeFile(path);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value(), name);
    EXPECT_TRUE(fileVersionOf(path).has_value());
  }
}

// The version tells a save in place (same size, later time) and a save by
// rename (another file) from the file as it was, and stays put otherwise.
TEST(FileReaderTest, TheVersionMovesWithEverySave) {
  testing::TempDir dir;
  const std::string path = dir.write("notes.md", "first");
  FileVersion read;
  ASSERT_TRUE(readWholeFile(path, &read).ok());
  const std::optional<FileVersion> first = fileVersionOf(path);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, read);
  EXPECT_EQ(first->size, 5);
  EXPECT_EQ(fileVersionOf(path), first);

  // In place, same size: only the time tells.
  const auto past = std::filesystem::last_write_time(testing::pathFromUtf8(path));
  dir.write("notes.md", "again");
  std::filesystem::last_write_time(testing::pathFromUtf8(path), past + std::chrono::seconds(2));
  const std::optional<FileVersion> inPlace = fileVersionOf(path);
  ASSERT_TRUE(inPlace.has_value());
  EXPECT_NE(*inPlace, *first);
  EXPECT_EQ(inPlace->inode, first->inode);
  EXPECT_EQ(inPlace->device, first->device);

  // By rename, same size and time: the file itself differs.
  const std::string saved = dir.write("saved.tmp", "third");
  std::filesystem::last_write_time(testing::pathFromUtf8(saved), past + std::chrono::seconds(2));
  std::filesystem::rename(testing::pathFromUtf8(saved), testing::pathFromUtf8(path));
  const std::optional<FileVersion> renamed = fileVersionOf(path);
  ASSERT_TRUE(renamed.has_value());
  EXPECT_NE(renamed->inode, inPlace->inode);
  EXPECT_EQ(renamed->device, inPlace->device);
  EXPECT_FALSE(fileVersionOf(path + ".gone").has_value());
}

}  // namespace
}  // namespace morvel
