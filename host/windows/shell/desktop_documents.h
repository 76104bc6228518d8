// What the desktop does with a local file for us: open it with its default
// application, list it among the recently used documents.
#pragma once

#include <string>

#include "support/result.h"

namespace morvel::win {

// The error is the system's text for the failed start.
Status openWithAssociatedApplication(const std::string& path);

void addToRecentDocumentList(const std::string& path);

}  // namespace morvel::win
