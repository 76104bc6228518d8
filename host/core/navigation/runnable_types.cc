/*
 * Refuses a content type that the desktop's hierarchy places at or below an entry of a fixed
 * table.
 */
#include "navigation/runnable_types.h"

#include <array>

namespace morvel::links {
namespace {

constexpr std::array<const char*, 8> kRunnableTypes = {
    "application/x-executable",     "application/x-sharedlib",  "application/x-desktop",
    "application/x-shellscript",    "application/x-msdownload", "application/x-ms-dos-executable",
    "application/x-pie-executable", "application/vnd.appimage"};

}  // namespace

std::optional<std::string> refusalOfContentType(const std::string& type,
                                                const ContentTypeHierarchy& hierarchy) {
  for (const char* runnable : kRunnableTypes) {
    // Asking the hierarchy also catches subtypes; the reason names the file's own type, not the
    // entry matched.
    if (hierarchy.isA(type, runnable)) return "a program, script or desktop entry (" + type + ")";
  }
  return std::nullopt;
}

}  // namespace morvel::links
