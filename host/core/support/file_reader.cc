#include "support/file_reader.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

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

}  // namespace

std::optional<FileVersion> fileVersionOf(const std::string& path) {
  const std::optional<FileStatus> status = statusOf(path);
  if (!status) return std::nullopt;
  return status->version;
}

Result<std::string> readWholeFile(const std::string& path, FileVersion* version,
                                  std::uint64_t limit) {
  NativeFile file(path);
  if (!file.isOpen()) return systemError("open", path, errno);

  const std::optional<FileStatus> status = file.status();
  if (!status) return systemError("read", path, errno);
  if (status->kind == FileStatus::Kind::Folder) return systemError("read", path, EISDIR);
  if (status->kind != FileStatus::Kind::Regular) {
    return Error{"read " + path + ": not a regular file"};
  }
  const std::uint64_t size = status->size;
  if (size > limit) return tooLarge(path, limit);
  if (version != nullptr) *version = status->version;

  std::string content;
  // One byte of room beyond the text, so that the bridge's answer can put
  // its form letter in front without copying a long document.
  content.reserve(static_cast<std::size_t>(size) + 1);
  preferLargePages(content.data(), content.capacity());
  content.resize(static_cast<std::size_t>(size));
  std::size_t filled = 0;
  while (filled < content.size()) {
    const std::int64_t n = file.read(content.data() + filled, content.size() - filled);
    if (n < 0) return systemError("read", path, errno);
    if (n == 0) break;  // it shrank since its size was read
    filled += static_cast<std::size_t>(n);
  }
  content.resize(filled);
  // It may also have grown. What follows goes through a small buffer, so that
  // a text of the size read, the usual case, stays where it is.
  char more[16 * 1024];
  for (;;) {
    const std::int64_t n = file.read(more, sizeof more);
    if (n < 0) return systemError("read", path, errno);
    if (n == 0) break;
    // A file that keeps growing must not keep the read going for ever.
    if (content.size() + static_cast<std::size_t>(n) > limit) return tooLarge(path, limit);
    content.append(more, static_cast<std::size_t>(n));
  }
  return content;
}

}  // namespace morvel
