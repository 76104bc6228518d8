#include "support/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
  content.resize(static_cast<std::size_t>(size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) {
      // The file grew since its size was read; a file that keeps growing
      // must not keep the read going for ever.
      if (filled > limit) return tooLarge(path, limit);
      content.resize(std::min<std::uint64_t>(content.size() + 64 * 1024, limit + 1));
    }
    const ssize_t n = ::read(file.get(), content.data() + filled, content.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return systemError("read", path, errno);
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  content.resize(filled);
  return content;
}

}  // namespace morvel
