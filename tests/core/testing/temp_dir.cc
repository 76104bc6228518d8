/*
 * Makes a randomly named folder below the system's temporary directory, fills it with files on
 * request and deletes it with its contents at the end. Names and returned paths are UTF-8 and pass
 * through the two conversions here.
 */
#include "testing/temp_dir.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace morvel::testing {

std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

TempDir::TempDir() {
  std::random_device random;
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
  // Only a taken name leads to another try; other errors make create_directory throw.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = parent / ("morvel-test-" + std::to_string(random()));
    // create_directory is false when the name is taken.
    if (std::filesystem::create_directory(candidate)) {
      path_ = std::move(candidate);
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
  // A destructor must not throw, hence the error codes. The owner's rights come back first,
  // because a folder a test had locked could not be emptied.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(std::string_view name, std::string_view content) const {
  const std::filesystem::path file = path_ / pathFromUtf8(name);
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps "\n" from becoming "\r\n" on Windows.
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return utf8Of(file);
}

}  // namespace morvel::testing
