// A file opened for reading by its UTF-8 path, the same on every platform:
// what the file reader, the file server and the launch guard ask of the
// system. Failures set errno (Windows' codes mapped onto it), so that the
// error texts are strerror's everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace morvel {

// What tells one version of a file from the next: a save in place changes
// its size or times, a save by rename changes the file itself. On Windows
// the device is the volume's serial number, the inode the file index, and
// `changedNs` stays 0 (the last write time is the one that moves).
struct FileVersion {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;

  bool operator==(const FileVersion&) const = default;
};

struct FileStatus {
  enum class Kind { Regular, Folder, Other };
  Kind kind = Kind::Other;
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;  // since 1970, UTC
  bool executable = false;           // a POSIX mode bit; always false on Windows
  FileVersion version;
};

class NativeFile {
 public:
  // Opens `path` for reading, binary; a folder opens too. A FIFO without a
  // writer does not block the open. A path with a NUL byte fails (EINVAL).
  explicit NativeFile(const std::string& path);
  ~NativeFile();
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  bool isOpen() const;

  // Status of the open file; nullopt (errno set) when it cannot be asked.
  std::optional<FileStatus> status() const;

  // Reads up to `length` bytes from the current position, or from `offset`
  // (where the position is left then differs between platforms); once more
  // whenever a signal cut the read short. Returns the bytes read (0 at the
  // end), or -1 with errno set.
  std::int64_t read(char* buffer, std::size_t length);
  std::int64_t readAt(std::uint64_t offset, char* buffer, std::size_t length);

 private:
#ifdef _WIN32
  void* handle_;
#else
  int fd_;
#endif
};

// The status of the file at `path`, following links; nullopt with errno set
// when it cannot be asked.
std::optional<FileStatus> statusOf(const std::string& path);

}  // namespace morvel
