// Image names written with percent escapes, as GitHub and most editors write
// a blank in a path (my%20pic.png). The name as written counts first: a file
// may hold "%" in its name, and then the escapes are no escapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel {

// `reference` with its %XX escapes decoded, or nullopt when none decodes.
// Decoding never changes which folders the reference walks through: an
// escape of a separator (%2F, %5C), a colon (%3A, a drive on Windows) or
// NUL stays as written, and so does every escape of an element that would
// decode to dots and blanks only (".", "..", ".. ").
std::optional<std::string> percentDecodedReference(std::string_view reference);

}  // namespace morvel
