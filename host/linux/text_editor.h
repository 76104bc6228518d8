// Hands a document to the desktop's text editor.
#pragma once

#include <string>

#include "support/result.h"

namespace morvel::gtk {

// Starts the default application for plain text (not the one for Markdown,
// which may be this reader) on `path`, detached, with the path as one
// argument and its standard streams on /dev/null. The error is the start's
// own text.
Status startTextEditor(const std::string& path);

}  // namespace morvel::gtk
