// Lexical path rules: join, clean and folder part, as one algorithm in two
// flavours. POSIX is what runs on Linux; the Windows flavour (volumes, both
// separators) serves the Windows port and its documents' paths.
#pragma once

#include <string>
#include <string_view>

namespace morvel::paths {

enum class Flavour { Posix, Windows };

// The flavour of the platform this binary runs on.
constexpr Flavour kNative = Flavour::Posix;

bool isSeparator(char c, Flavour flavour);

// Length of the leading volume name ("C:", "\\server\share"); 0 on POSIX.
std::size_t volumeNameLength(std::string_view path, Flavour flavour);

// Shortest lexically equivalent path: repeated separators merged, "." dropped,
// ".." resolved against the element before it; "" gives ".".
std::string clean(std::string_view path, Flavour flavour = kNative);

// Puts `second` below `first` and cleans the result: one separator between
// them (none after a trailing separator or a bare Windows drive "D:"), and
// separators leading `second` never make it start from a root.
std::string join(std::string_view first, std::string_view second, Flavour flavour = kNative);

// The path without its last element, cleaned; a bare name gives ".", a root
// keeps its separator.
std::string folderPart(std::string_view path, Flavour flavour = kNative);

bool isAbsolute(std::string_view path, Flavour flavour = kNative);

}  // namespace morvel::paths
