// Whole-file reads with the error texts the page shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "support/native_file.h"
#include "support/result.h"

namespace morvel {

// The version of the file at `path` now, or nullopt when it cannot be asked.
std::optional<FileVersion> fileVersionOf(const std::string& path);

// The largest document read. Real Markdown files are a few megabytes at
// most; the text is held several times over on its way to the screen (the
// read, the image rewrite, the answer to the page, the page's own string
// and its rendering), so a file of gigabytes would take the memory of the
// machine or outgrow the longest string the page's engine can hold, and the
// page would die instead of showing an error.
inline constexpr std::uint64_t kMaxDocumentBytes = std::uint64_t{256} << 20;

// Reads the whole regular file at `path` (relative paths against the current
// folder). Errors read "open <path>: <system message>" when it cannot be
// opened and "read <path>: <system message>" when reading fails.
// `version`, when given, receives the file's version as it was before the
// read began. A file larger than `limit`, or one that grows past it while it
// is read, fails with "read <path>: file too large: …". The text comes
// with room for one more byte.
Result<std::string> readWholeFile(const std::string& path, FileVersion* version = nullptr,
                                  std::uint64_t limit = kMaxDocumentBytes);

}  // namespace morvel
