// Content types: one table by file name extension for the page's own files
// and the local images, and the sniffing of the leading bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel {

// Who asks for a type by extension: each knows its own set of extensions.
enum class TypedFiles { PageFiles, LocalImages };

// The extension of the last name in `path`, from its last dot, lower-cased;
// "" when that name has no dot. `separators` end a name.
std::string lowerExtension(std::string_view path, std::string_view separators);

// The type of a lower-cased extension (".png") among those `files` knows.
std::optional<std::string_view> typeOfExtension(std::string_view extension, TypedFiles files);

// By the file name's extension for the page's own kinds (pages, styles,
// scripts, images, fonts); other files are typed by their first 512 bytes.
std::string contentTypeOf(std::string_view fileName, std::string_view content);

// Types content by its leading bytes, as browsers sniff it.
std::string sniffContentType(std::string_view content);

}  // namespace morvel
