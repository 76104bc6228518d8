// A temporary folder with the ways other programs change files in it, and
// counts of the process's descriptors and threads for leak checks.
#pragma once

#include <filesystem>
#include <string>
#include <thread>

#include "testing/temp_dir.h"

namespace morvel::testing {

// The temporary folder of the core tests, with the ways other programs
// change files in it.
class ScratchFolder {
 public:
  std::string path() const { return dir_.path().string(); }
  std::string at(const std::string& name) const { return (dir_.path() / name).string(); }

  // Truncates and writes, as an editor saving in place does.
  std::string write(const std::string& name, const std::string& text) const {
    return dir_.write(name, text);
  }
  // Writes a temporary file and renames it onto the name, as many editors do.
  void replace(const std::string& name, const std::string& text) const {
    write(name + ".tmp~", text);
    std::filesystem::rename(dir_.path() / (name + ".tmp~"), dir_.path() / name);
  }

 private:
  TempDir dir_;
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
