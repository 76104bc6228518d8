// Content types that a desktop's default application would run: programs,
// shared libraries, scripts, installers and desktop entries. The launch
// guard has already refused such files by mode, name and first bytes; the
// desktop's own view of the content catches what those miss.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel::links {

// The desktop's knowledge of content types, which only it has (shared MIME
// info on Linux, the registry on Windows).
class ContentTypeHierarchy {
 public:
  virtual ~ContentTypeHierarchy() = default;
  // True when `type` is `ancestor` or a kind of it ("text/x-python" is a
  // kind of "text/plain").
  virtual bool isA(const std::string& type, const std::string& ancestor) const = 0;
};

// Why a file of content type `type` must not be handed to its application,
// or nullopt when it may be.
std::optional<std::string> refusalOfContentType(const std::string& type,
                                                const ContentTypeHierarchy& hierarchy);

}  // namespace morvel::links
