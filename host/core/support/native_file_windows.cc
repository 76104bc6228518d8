/*
 * The Windows side of NativeFile and statusOf, built on one handle opener and one status reader.
 * Paths are converted to UTF-16 on the way in, and failures are turned into errno values on the
 * way out, so callers need no Windows codes. NativeFile keeps its handle until destruction,
 * whereas statusOf opens one just for the question and closes it again.
 */
#ifdef _WIN32

#include <windows.h>

#include <cerrno>

#include "support/native_file.h"
#include "support/utf16.h"

namespace morvel {
namespace {

// Windows' error codes as the errno values whose strerror texts the callers
// show; the file server tells 404 from 403 by them.
int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    // Codes not listed become a general I/O error, so a failure still leaves a meaningful errno.
    default:
      return EIO;
  }
}

// Opens with `access`; folders open too (backup semantics). Others may go
// on reading, writing, renaming and deleting the file meanwhile, as they
// may on POSIX.
HANDLE openPath(const std::string& path, DWORD access) {
  if (path.find('\0') != std::string::npos) {
    errno = EINVAL;
    return INVALID_HANDLE_VALUE;
  }
  // Answered here with ENOENT, which is also what POSIX gives for an empty path.
  if (path.empty()) {
    errno = ENOENT;
    return INVALID_HANDLE_VALUE;
  }
  const HANDLE handle = ::CreateFileW(utf16::fromUtf8(path).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // The error code is read straight away, before another system call can replace it.
  if (handle == INVALID_HANDLE_VALUE) errno = errnoOf(::GetLastError());
  return handle;
}

// 100 ns ticks from 1601 to 1970.
constexpr std::int64_t kTicksTo1970 = 116'444'736'000'000'000;

std::int64_t nanosecondsSince1970(const FILETIME& time) {
  const std::int64_t ticks =
      static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
  // One tick is 100 ns: 10,000,000 ticks past the 1970 mark give 1,000,000,000 ns, one second.
  // Earlier times come out negative.
  return (ticks - kTicksTo1970) * 100;
}

std::optional<FileStatus> statusOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) {
    errno = errnoOf(::GetLastError());
    return std::nullopt;
  }
  FileStatus out;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    out.kind = FileStatus::Kind::Folder;
  } else if (::GetFileType(handle) == FILE_TYPE_DISK) {
    out.kind = FileStatus::Kind::Regular;
  }
  out.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  // The seconds below are derived from this value: -1,500,000,000 ns gives -2, where plain
  // division would cut it to -1.
  const std::int64_t modifiedNs = nanosecondsSince1970(info.ftLastWriteTime);
  // Rounded down, before 1970 too, as POSIX's seconds are.
  out.modifiedSeconds =
      modifiedNs >= 0 ? modifiedNs / 1'000'000'000 : -((-modifiedNs + 999'999'999) / 1'000'000'000);
  out.version = {info.dwVolumeSerialNumber,
                 (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                 static_cast<std::int64_t>(out.size), modifiedNs, 0};
  return out;
}

// ReadFile takes a 32-bit length. A bare cast would turn 4 GiB into 0, and the empty read would
// look like the end of the file; capped at 1 GiB, it is merely a short read.
DWORD chunkOf(std::size_t length) {
  return static_cast<DWORD>(length < (std::size_t{1} << 30) ? length : std::size_t{1} << 30);
}

std::int64_t readResult(BOOL ok, DWORD got) {
  if (ok) return got;
  const DWORD error = ::GetLastError();
  // Reading at an offset past the end, or from a pipe whose writer has gone, is reported as a
  // failure; callers get 0, the usual end of file.
  if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return 0;
  errno = errnoOf(error);
  return -1;
}

}  // namespace

NativeFile::NativeFile(const std::string& path) : handle_(openPath(path, GENERIC_READ)) {}

NativeFile::~NativeFile() {
  if (isOpen()) ::CloseHandle(handle_);
}

bool NativeFile::isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

std::optional<FileStatus> NativeFile::status() const { return statusOfHandle(handle_); }

std::int64_t NativeFile::read(char* buffer, std::size_t length) {
  DWORD got = 0;
  const BOOL ok = ::ReadFile(handle_, buffer, chunkOf(length), &got, nullptr);
  return readResult(ok, got);
}

std::int64_t NativeFile::readAt(std::uint64_t offset, char* buffer, std::size_t length) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  // The 64-bit offset travels in two halves: 0x100000005 becomes Offset 5 and OffsetHigh 1.
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  // The handle was opened for synchronous use, so this call waits and also moves the file
  // position, which affects a later read().
  const BOOL ok = ::ReadFile(handle_, buffer, chunkOf(length), &got, &at);
  return readResult(ok, got);
}

std::optional<FileStatus> statusOf(const std::string& path) {
  // Asks for the attributes only, so a file whose contents may not be read can still be described.
  const HANDLE handle = openPath(path, FILE_READ_ATTRIBUTES);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileStatus> status = statusOfHandle(handle);
  ::CloseHandle(handle);
  // The handle is closed by now whether or not the status was obtained.
  return status;
}

}  // namespace morvel

#endif
