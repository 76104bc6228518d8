// The task that turns one watcher's notifications into "fileChanged" events
// for the document it was started for.
#pragma once

#include <string>
#include <string_view>

#include "directory_watcher.h"

namespace morvel {

class App;

// True for a creation or a write of the watched document. `cleanedPath` is
// the document's path in lexically cleaned form, the form in which the
// facility names entries, so that "./notes.md" or "docs//notes.md" match too.
bool isDocumentChange(const DirectoryNotification& notification, std::string_view cleanedPath);

// Receives until the watcher's queues close, then closes the watcher. Emits
// "fileChanged" with `watchedPath` exactly as given for every notification
// that passes, once the App has its shell. Never takes the App's locks.
void runWatchLoop(DirectoryWatcher& watcher, const std::string& watchedPath, const App& app);

}  // namespace morvel
