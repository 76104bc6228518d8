#include "support/file_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "support/unique_fd.h"

namespace morvel {
namespace {

Error systemError(const char* operation, const std::string& path, int code) {
  return Error{std::string(operation) + " " + path + ": " + std::strerror(code)};
}

Error tooLarge(const std::string& path, std::uint64_t limit) {
  std::string text =
      "read " + path + ": file too large: more than " + std::to_string(limit) + " bytes";
  if (limit % (1 << 20) == 0) text += " (" + std::to_string(limit >> 20) + " MiB)";
  return Error{std::move(text)};
}

FileVersion versionOf(const struct stat& status) {
  const auto ns = [](const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::int64_t>(status.st_size), ns(status.st_mtim), ns(status.st_ctim)};
}

// Asks for large pages behind a long text's fresh buffer, where the system
// offers them. The buffer is filled one page fault at a time: a 50 MB text
// takes 12,800 faults with 4 KB pages (about 0.2 s on a virtual machine) and
// 25 with 2 MB ones. The advice may be refused; the read is the same.
void preferLargePages(char* buffer, std::size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(buffer);
  const std::uintptr_t begin = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (start + size) & ~(kLargePage - 1);
  if (end > begin) ::madvise(buffer + (begin - start), end - begin, MADV_HUGEPAGE);
#else
  (void)buffer;
  (void)size;
#endif
}

// read(2), once more whenever a signal cut it short.
ssize_t readRetrying(int file, char* buffer, std::size_t length) {
  for (;;) {
    const ssize_t n = ::read(file, buffer, length);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

std::optional<FileVersion> fileVersionOf(const std::string& path) {
  struct stat status {};
  if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &status) != 0) {
    return std::nullopt;
  }
  return versionOf(status);
}

Result<std::string> readWholeFile(const std::string& path, FileVersion* version,
                                  std::uint64_t limit) {
  // A path with a NUL byte cannot name a file; the system call would
  // silently read a shorter path instead.
  if (path.find('\0') != std::string::npos) return systemError("open", path, EINVAL);
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open; it has
  // no effect on regular files.
  UniqueFd file(::open(path.empty() ? "" : path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) return systemError("open", path, errno);

  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return systemError("read", path, errno);
  if (S_ISDIR(status.st_mode)) return systemError("read", path, EISDIR);
  if (!S_ISREG(status.st_mode)) return Error{"read " + path + ": not a regular file"};
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > limit) return tooLarge(path, limit);
  if (version != nullptr) *version = versionOf(status);

  std::string content;
  // One byte of room beyond the text, so that the bridge's answer can put
  // its form letter in front without copying a long document.
  content.reserve(static_cast<std::size_t>(size) + 1);
  preferLargePages(content.data(), content.capacity());
  content.resize(static_cast<std::size_t>(size));
  std::size_t filled = 0;
  while (filled < content.size()) {
    const ssize_t n = readRetrying(file.get(), content.data() + filled, content.size() - filled);
    if (n < 0) return systemError("read", path, errno);
    if (n == 0) break;  // it shrank since its size was read
    filled += static_cast<std::size_t>(n);
  }
  content.resize(filled);
  // It may also have grown. What follows goes through a small buffer, so that
  // a text of the size read, the usual case, stays where it is.
  char more[16 * 1024];
  for (;;) {
    const ssize_t n = readRetrying(file.get(), more, sizeof more);
    if (n < 0) return systemError("read", path, errno);
    if (n == 0) break;
    // A file that keeps growing must not keep the read going for ever.
    if (content.size() + static_cast<std::size_t>(n) > limit) return tooLarge(path, limit);
    content.append(more, static_cast<std::size_t>(n));
  }
  return content;
}

}  // namespace morvel
