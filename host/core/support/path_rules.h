// Lexical path rules: join, clean and folder part, as one algorithm in two
// flavours: POSIX (only "/" separates, no volumes) and Windows (volumes,
// both separators). Each platform runs its own; both are tested everywhere.
#pragma once

#include <string>
#include <string_view>

namespace morvel::paths {

enum class Flavour { Posix, Windows };

// The flavour of the platform this binary runs on.
#ifdef _WIN32
constexpr Flavour kNative = Flavour::Windows;
#else
constexpr Flavour kNative = Flavour::Posix;
#endif

bool isSeparator(char c, Flavour flavour);

// Length of the leading volume name ("C:", "\\server\share"); 0 on POSIX.
std::size_t volumeNameLength(std::string_view path, Flavour flavour);

// Shortest lexically equivalent path: repeated separators merged, "." dropped,
// ".." resolved against the element before it; "" gives ".".
std::string clean(std::string_view path, Flavour flavour = kNative);

// The same, appended to `out`.
void appendClean(std::string& out, std::string_view path, Flavour flavour = kNative);

// Puts `second` below `first` and cleans the result: one separator between
// them (none after a trailing separator or a bare Windows drive "D:"), and
// separators leading `second` never make it start from a root.
std::string join(std::string_view first, std::string_view second, Flavour flavour = kNative);

// The path without its last element, cleaned; a bare name gives ".", a root
// keeps its separator.
std::string folderPart(std::string_view path, Flavour flavour = kNative);

bool isAbsolute(std::string_view path, Flavour flavour = kNative);

// Where cleaning a path stands, as offsets into the text it is cleaned into.
struct CleanPoint {
  std::size_t volumeEnd = 0;    // the volume before it is never touched
  std::size_t dotdotFloor = 0;  // ".." never backs up past it
  std::size_t rootEnd = 0;      // names after it get a separator before them
  bool rooted = false;
};

// join() of many second parts below one folder, appended to a text: the
// folder is cleaned once, and each second part's cleaning goes on from
// there, without temporary strings.
class FolderJoiner {
 public:
  explicit FolderJoiner(std::string_view folder, Flavour flavour = kNative);

  // Appends join(folder, second, flavour) to `out`.
  void appendJoined(std::string& out, std::string_view second) const;

 private:
  std::string folder_;
  Flavour flavour_;
  bool continuesFromFolder_ = false;
  std::string cleanedFolder_;  // its elements cleaned, before "" becomes "."
  CleanPoint folderPoint_;
};

}  // namespace morvel::paths
