// The task that turns one watcher's notifications into change reports for
// the document it was started for.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "watch/directory_watcher.h"

namespace morvel {

// True for a creation or a write of the watched document. `cleanedPath` is
// the document's path in lexically cleaned form, the form in which the
// facility names entries, so that "./notes.md" or "docs//notes.md" match too.
bool isDocumentChange(const DirectoryNotification& notification, std::string_view cleanedPath);

// Receives until the watcher's queues close, then closes the watcher. Calls
// `documentChanged` for every notification that passes; `watchedPath` is the
// document's path as the read was given it.
void runWatchLoop(DirectoryWatcher& watcher, const std::string& watchedPath,
                  const std::function<void()>& documentChanged);

}  // namespace morvel
