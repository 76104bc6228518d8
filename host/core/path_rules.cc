#include "path_rules.h"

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

std::string clean(std::string_view path, Flavour flavour) {
  const char separator = separatorOf(flavour);
  const std::size_t volume = volumeNameLength(path, flavour);
  std::string out(path.substr(0, volume));
  if (flavour == Flavour::Windows) {
    for (char& c : out) c = isSeparator(c, flavour) ? separator : c;
  }
  const std::string_view rest = path.substr(volume);
  if (rest.empty()) {
    // A UNC volume alone is already clean; a drive or nothing means "here".
    return volume > 2 ? out : out + ".";
  }

  const bool rooted = isSeparator(rest[0], flavour);
  const std::size_t base = out.size();  // the volume is never touched below
  std::size_t dotdotFloor = base;       // ".." never backs up past this
  if (rooted) {
    out.push_back(separator);
    dotdotFloor = out.size();
  }
  const std::size_t rootEnd = out.size();

  std::size_t r = 0;
  const std::size_t n = rest.size();
  while (r < n) {
    if (isSeparator(rest[r], flavour)) {
      ++r;
    } else if (rest[r] == '.' && (r + 1 == n || isSeparator(rest[r + 1], flavour))) {
      ++r;
    } else if (rest[r] == '.' && rest[r + 1] == '.' &&
               (r + 2 == n || isSeparator(rest[r + 2], flavour))) {
      r += 2;
      if (out.size() > dotdotFloor) {
        // Drop the last element and the separator before it.
        std::size_t w = out.size() - 1;
        while (w > dotdotFloor && out[w] != separator) --w;
        out.resize(w);
      } else if (!rooted) {
        if (out.size() > base) out.push_back(separator);
        out += "..";
        dotdotFloor = out.size();
      }
    } else {
      if (out.size() > rootEnd) out.push_back(separator);
      while (r < n && !isSeparator(rest[r], flavour)) out.push_back(rest[r++]);
    }
  }
  if (out.size() == base) out.push_back('.');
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

}  // namespace morvel::paths
