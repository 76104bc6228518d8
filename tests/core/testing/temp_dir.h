// A temporary folder for tests that need real files; removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvel::testing {

// A UTF-8 path as the file system's path and back: on Windows a narrow
// std::string would be taken in the ANSI code page.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8Of(const std::filesystem::path& path);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `content` to `name` (UTF-8) below the folder; returns the full
  // path in UTF-8.
  std::string write(std::string_view name, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace morvel::testing
