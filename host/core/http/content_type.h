// Content types of the page's own files.
#pragma once

#include <string>
#include <string_view>

namespace morvel {

// By the file name's extension for the page's own kinds (pages, styles,
// scripts, images, fonts); other files are typed by their first 512 bytes.
std::string contentTypeOf(std::string_view fileName, std::string_view content);

// Types content by its leading bytes, as browsers sniff it.
std::string sniffContentType(std::string_view content);

}  // namespace morvel
