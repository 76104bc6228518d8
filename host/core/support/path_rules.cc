#include "support/path_rules.h"

#include "support/ascii.h"

namespace morvel::paths {

bool isSeparator(char c, Flavour flavour) {
  return c == '/' || (flavour == Flavour::Windows && c == '\\');
}

namespace {

char separatorOf(Flavour flavour) { return flavour == Flavour::Windows ? '\\' : '/'; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "\\server\share" or "//server/share": the prefix up to the end of the share.
std::size_t uncPrefixLength(std::string_view path) {
  if (path.size() < 5 || !isSeparator(path[0], Flavour::Windows) ||
      !isSeparator(path[1], Flavour::Windows) || isSeparator(path[2], Flavour::Windows)) {
    return 0;
  }
  std::size_t n = 3;
  while (n < path.size() && !isSeparator(path[n], Flavour::Windows)) ++n;
  if (n == path.size()) return 0;  // a server without a share is no volume
  ++n;
  if (n == path.size() || isSeparator(path[n], Flavour::Windows)) return 0;
  while (n < path.size() && !isSeparator(path[n], Flavour::Windows)) ++n;
  return n;
}

}  // namespace

std::size_t volumeNameLength(std::string_view path, Flavour flavour) {
  if (flavour == Flavour::Posix) return 0;
  if (path.size() >= 2 && path[1] == ':' && isLetter(path[0])) return 2;
  return uncPrefixLength(path);
}

bool isAbsolute(std::string_view path, Flavour flavour) {
  if (flavour == Flavour::Posix) return !path.empty() && path[0] == '/';
  const std::size_t volume = volumeNameLength(path, flavour);
  if (volume > 2) return true;  // UNC paths are always absolute
  return volume == 2 && path.size() > 2 && isSeparator(path[2], flavour);
}

namespace {

// Appends the elements of `rest` to the path being cleaned in `out`:
// separators and "." dropped, ".." resolved, names joined by one separator.
void appendCleanElements(std::string& out, CleanPoint& point, std::string_view rest,
                         Flavour flavour) {
  const char separator = separatorOf(flavour);
  std::size_t r = 0;
  const std::size_t n = rest.size();
  while (r < n) {
    const bool dotElement = rest[r] == '.' && (r + 1 == n || isSeparator(rest[r + 1], flavour));
    if (isSeparator(rest[r], flavour) || dotElement) {
      ++r;
    } else if (rest[r] == '.' && rest[r + 1] == '.' &&
               (r + 2 == n || isSeparator(rest[r + 2], flavour))) {
      r += 2;
      if (out.size() > point.dotdotFloor) {
        // Drop the last element and the separator before it.
        std::size_t w = out.size() - 1;
        while (w > point.dotdotFloor && out[w] != separator) --w;
        out.resize(w);
      } else if (!point.rooted) {
        if (out.size() > point.volumeEnd) out.push_back(separator);
        out += "..";
        point.dotdotFloor = out.size();
      }
    } else {
      if (out.size() > point.rootEnd) out.push_back(separator);
      const std::size_t name = r;
      while (r < n && !isSeparator(rest[r], flavour)) ++r;
      out.append(rest, name, r - name);
    }
  }
}

// Appends the volume (its first `volume` bytes) and the root of `path` to
// `out`; cleaning the elements after the volume goes on from the point
// returned.
CleanPoint appendVolumeAndRoot(std::string& out, std::string_view path, std::size_t volume,
                               Flavour flavour) {
  const std::size_t volumeStart = out.size();
  out.append(path, 0, volume);
  if (flavour == Flavour::Windows) {
    for (std::size_t i = volumeStart; i < out.size(); ++i) {
      if (isSeparator(out[i], flavour)) out[i] = separatorOf(flavour);
    }
  }
  CleanPoint point;
  point.volumeEnd = out.size();
  point.rooted = volume < path.size() && isSeparator(path[volume], flavour);
  if (point.rooted) out.push_back(separatorOf(flavour));
  point.dotdotFloor = out.size();
  point.rootEnd = out.size();
  return point;
}

// A relative Windows path cleaned into something that starts like a drive
// ("a\\..\\c:x" into "c:x") would name that drive: it keeps ".\\" in front.
// `start` is where the cleaned relative path begins in `out`.
void keepOffTheDrives(std::string& out, std::size_t start, Flavour flavour) {
  if (flavour == Flavour::Windows && out.size() >= start + 2 && ascii::isLetter(out[start]) &&
      out[start + 1] == ':') {
    out.insert(start, ".\\");
  }
}

}  // namespace

void appendClean(std::string& out, std::string_view path, Flavour flavour) {
  const std::size_t start = out.size();
  const std::size_t volume = volumeNameLength(path, flavour);
  CleanPoint point = appendVolumeAndRoot(out, path, volume, flavour);
  if (volume == path.size()) {
    // A UNC volume alone is already clean; a drive or nothing means "here".
    if (volume <= 2) out.push_back('.');
    return;
  }
  appendCleanElements(out, point, path.substr(volume), flavour);
  if (out.size() == point.volumeEnd) out.push_back('.');
  if (volume == 0) keepOffTheDrives(out, start, flavour);
}

std::string clean(std::string_view path, Flavour flavour) {
  std::string out;
  appendClean(out, path, flavour);
  return out;
}

std::string join(std::string_view first, std::string_view second, Flavour flavour) {
  if (first.empty()) return second.empty() ? std::string() : clean(second, flavour);
  if (second.empty()) return clean(first, flavour);
  std::string joined(first);
  if (isSeparator(first.back(), flavour)) {
    // The second part always goes below the first: a leading separator of
    // its own does not make it start from the root.
    while (!second.empty() && isSeparator(second.front(), flavour)) second.remove_prefix(1);
  } else if (!(flavour == Flavour::Windows && first.back() == ':')) {
    // A bare drive ("D:") takes the rest without a separator.
    joined.push_back(separatorOf(flavour));
  }
  joined += second;
  return clean(joined, flavour);
}

std::string folderPart(std::string_view path, Flavour flavour) {
  const std::size_t volume = volumeNameLength(path, flavour);
  std::size_t end = path.size();
  while (end > volume && !isSeparator(path[end - 1], flavour)) --end;
  std::string folder = clean(path.substr(volume, end - volume), flavour);
  if (folder == "." && volume > 2) return clean(path.substr(0, volume), flavour);
  return clean(path.substr(0, volume), flavour).substr(0, volume) + folder;
}

FolderJoiner::FolderJoiner(std::string_view folder, Flavour flavour)
    : folder_(folder), flavour_(flavour) {
  const std::size_t volume = volumeNameLength(folder, flavour);
  const bool windows = flavour == Flavour::Windows;
  // Cleaning the joined path can go on from the cleaned folder when the
  // folder's last element ends where the folder does and the volume lies
  // wholly inside it. Not so after a bare drive or a name ending in a colon
  // (nothing goes between), for a volume alone, or for two leading
  // separators that are no share yet (the second part could complete one).
  continuesFromFolder_ = !folder.empty() && volume < folder.size() &&
                         !(windows && folder.back() == ':') &&
                         !(windows && volume == 0 && folder.size() >= 2 &&
                           isSeparator(folder[0], flavour) && isSeparator(folder[1], flavour));
  if (!continuesFromFolder_) return;
  folderPoint_ = appendVolumeAndRoot(cleanedFolder_, folder, volume, flavour);
  appendCleanElements(cleanedFolder_, folderPoint_, folder.substr(volume), flavour);
}

void FolderJoiner::appendJoined(std::string& out, std::string_view second) const {
  if (!continuesFromFolder_) {
    out += join(folder_, second, flavour_);
    return;
  }
  const std::size_t start = out.size();
  out += cleanedFolder_;
  CleanPoint point = folderPoint_;
  point.volumeEnd += start;
  point.dotdotFloor += start;
  point.rootEnd += start;
  // Separators leading `second` are dropped like any run of them, so it
  // never starts from a root.
  appendCleanElements(out, point, second, flavour_);
  if (out.size() == point.volumeEnd) out.push_back('.');
  if (folderPoint_.volumeEnd == 0) keepOffTheDrives(out, start, flavour_);
}

}  // namespace morvel::paths
