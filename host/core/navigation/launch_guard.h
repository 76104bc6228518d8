// Files that a link may hand to the desktop's default application: never a
// program, a script or a desktop entry, which the default application of
// some desktops would run.
#pragma once

#include <optional>
#include <string>

namespace morvel::links {

// Why the file at `path` must not be handed on, or nullopt when it may be.
// Folders and regular files that are neither executable nor scripts pass;
// FIFOs, sockets, devices and files that cannot be examined do not.
std::optional<std::string> refusalToHandOn(const std::string& path);

}  // namespace morvel::links
