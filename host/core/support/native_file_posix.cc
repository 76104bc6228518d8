/*
 * The POSIX side of NativeFile and statusOf. An open descriptor serves status and both reads until
 * the destructor closes it, while statusOf asks by path without opening anything. Both status
 * routes end in statusFrom, so their results can be compared field by field.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/native_file.h"

namespace morvel {
namespace {

FileStatus statusFrom(const struct stat& status) {
  const auto ns = [](const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  // The kind starts as Other and stays so for FIFOs, sockets and devices.
  FileStatus out;
  if (S_ISREG(status.st_mode)) {
    out.kind = FileStatus::Kind::Regular;
  } else if (S_ISDIR(status.st_mode)) {
    out.kind = FileStatus::Kind::Folder;
  }
  out.size = static_cast<std::uint64_t>(status.st_size);
  out.modifiedSeconds = status.st_mtim.tv_sec;
  // One execute bit is enough, whether the owner's, the group's or the others'; it does not tell
  // whether this process may run the file.
  out.executable = (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  out.version = {static_cast<std::uint64_t>(status.st_dev),
                 static_cast<std::uint64_t>(status.st_ino),
                 static_cast<std::int64_t>(status.st_size), ns(status.st_mtim), ns(status.st_ctim)};
  return out;
}

bool holdsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

}  // namespace

NativeFile::NativeFile(const std::string& path) : fd_(-1) {
  // A NUL byte would make the system silently open a shorter path.
  if (holdsNul(path)) {
    errno = EINVAL;
    return;
  }
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open; it has
  // no effect on regular files.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

NativeFile::~NativeFile() {
  // A failed open leaves -1, which must not be closed.
  if (fd_ >= 0) ::close(fd_);
}

bool NativeFile::isOpen() const { return fd_ >= 0; }

std::optional<FileStatus> NativeFile::status() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) return std::nullopt;
  return statusFrom(status);
}

std::int64_t NativeFile::read(char* buffer, std::size_t length) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, length);
    // Only an interrupted call is repeated. A short count or 0 goes back as it is, so callers who
    // want the full length must loop.
    if (n >= 0 || errno != EINTR) return n;
  }
}

std::int64_t NativeFile::readAt(std::uint64_t offset, char* buffer, std::size_t length) {
  for (;;) {
    // pread leaves the descriptor's position alone, so a later read() goes on from where it was.
    const ssize_t n = ::pread(fd_, buffer, length, static_cast<off_t>(offset));
    if (n >= 0 || errno != EINTR) return n;
  }
}

std::optional<FileStatus> statusOf(const std::string& path) {
  if (holdsNul(path)) {
    errno = EINVAL;
    return std::nullopt;
  }
  struct stat status {};
  // stat needs no read permission on the file itself, so this can succeed where opening the file
  // fails.
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return statusFrom(status);
}

}  // namespace morvel

#endif
