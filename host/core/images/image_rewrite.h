// Rewrites the image references of a document into local image URLs, so the
// page (served from the app's own origin) can show files from the disk.
#pragma once

#include <string>
#include <string_view>

#include "support/path_rules.h"

namespace morvel {

enum class ImageKind { Markdown, Html };

// "/local-image.png?path=" and the full path encoded as a query value.
std::string localImageUrl(std::string_view fullPath);

// Rewrites every Markdown image, then every HTML img tag, then every srcset
// candidate of img and source tags, whose target names a local file against
// `basePath` (the folder of the document that was read for this text). A
// source with a srcset gets its media read as the light page answers it.
// An empty `basePath` returns the text unchanged.
std::string convertImagePaths(std::string_view text, std::string_view basePath,
                              paths::Flavour flavour = paths::kNative);

// The same for a text the caller gives up: a text with nothing to rewrite
// comes back as it is, without a copy (a long document's copy costs more
// than the search).
std::string convertedImagePaths(std::string text, std::string_view basePath,
                                paths::Flavour flavour = paths::kNative);

// The text that replaces one matched image reference of the given kind.
std::string convertSingleImagePath(std::string_view piece, ImageKind kind,
                                   std::string_view basePath,
                                   paths::Flavour flavour = paths::kNative);

}  // namespace morvel
