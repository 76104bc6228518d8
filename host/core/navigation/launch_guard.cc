/*
 * Decides whether a file may be handed on by looking at its type and permission bits, then its
 * extension, then its first bytes. The first ground for refusal is returned as text. The stat call
 * follows symbolic links, so type and mode are those of the file a link leads to.
 */
#include "navigation/launch_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "support/ascii.h"
#include "support/unique_fd.h"

namespace morvel::links {
namespace {

// Extensions of programs, scripts and launchers, in lower case.
constexpr std::array<std::string_view, 25> kRunnableExtensions = {
    "desktop", "sh",  "bash", "zsh",      "csh", "ksh",        "fish",   "py",  "pyw",
    "pl",      "rb",  "php",  "lua",      "tcl", "jar",        "exe",    "msi", "bat",
    "cmd",     "com", "ps1",  "appimage", "run", "flatpakref", "command"};

std::string lowerExtension(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A name needs a character before its dot: in "/a/.sh" the dot is at slash + 1 and there is no
  // extension, in "/a/x.sh" it is at slash + 2 and gives "sh". A dot in a folder's name fails the
  // same test.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash + 2)) return {};
  return ascii::toLower(std::string_view(path).substr(dot + 1));
}

// A script ("#!") or a program (ELF) by its first bytes, whatever its name.
bool startsLikeProgram(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer should the path name a FIFO by now.
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return false;  // unreadable: its application cannot read it either
  std::array<char, 4> head{};
  const ssize_t got = ::read(fd.get(), head.data(), head.size());
  if (got >= 2 && head[0] == '#' && head[1] == '!') return true;
  // The literal is in two pieces because a hex escape takes in every hex digit that follows, and
  // "E" is one.
  return got == 4 && std::memcmp(head.data(),
                                 "\x7f"
                                 "ELF",
                                 4) == 0;
}

}  // namespace

std::optional<std::string> refusalToHandOn(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::string(std::strerror(errno));
  // Must precede the permission test, since a folder's execute bits only grant entry and would get
  // it refused.
  if (S_ISDIR(status.st_mode)) return std::nullopt;
  if (!S_ISREG(status.st_mode)) return std::string("not a regular file");
  if ((status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return std::string("an executable");
  const std::string extension = lowerExtension(path);
  for (const std::string_view runnable : kRunnableExtensions) {
    if (extension == runnable) return std::string("a program, script or desktop entry");
  }
  if (startsLikeProgram(path)) return std::string("a program or script");
  return std::nullopt;
}

}  // namespace morvel::links
