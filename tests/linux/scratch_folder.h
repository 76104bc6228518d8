// A temporary folder with the ways other programs change files in it, and
// counts of the process's descriptors and threads for leak checks.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace morvel::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvel-live-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string at(const std::string& name) const { return (path_ / name).string(); }

  // Truncates and writes, as an editor saving in place does.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << text;
    return at(name);
  }
  // Writes a temporary file and renames it onto the name, as many editors do.
  void replace(const std::string& name, const std::string& text) const {
    write(name + ".tmp~", text);
    std::filesystem::rename(path_ / (name + ".tmp~"), path_ / name);
  }

 private:
  std::filesystem::path path_;
};

inline std::size_t entriesIn(const char* folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}
inline std::size_t openDescriptors() { return entriesIn("/proc/self/fd"); }
// Threads of this process. ThreadSanitizer starts a helper thread of its own
// when the first other thread starts; one thread started and joined first
// makes sure that helper is already counted in a baseline.
inline std::size_t threads() {
  std::thread([] {}).join();
  return entriesIn("/proc/self/task");
}

}  // namespace morvel::testing
