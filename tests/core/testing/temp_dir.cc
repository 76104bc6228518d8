/*
 * Makes a uniquely named folder under the system's temporary directory, writes test files below
 * it, creating subfolders as needed, and deletes the whole tree on destruction.
 */
#include "testing/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace morvel::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvel-test-XXXXXX").string();
  // mkdtemp fills in the X characters in place, so the pattern must be writable and afterwards
  // holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner rights come back first: a folder a test made unreadable could not be emptied. Errors are
  // dropped because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(std::string_view name, std::string_view content) const {
  const std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return file.string();
}

}  // namespace morvel::testing
