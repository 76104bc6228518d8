/*
 * Keeps one thread receiving until the watcher answers Closed, and calls back on that same thread,
 * so a slow callback delays the next receive.
 */
#include "watch/watch_loop.h"

#include <cstdio>

#include "support/path_rules.h"

namespace morvel {

bool isDocumentChange(const DirectoryNotification& notification, std::string_view cleanedPath) {
  // Kinds are bit flags, so one matching bit is enough: kWritten with kAttributesChanged (2 | 16 =
  // 18) passes, kRemoved alone (4) does not.
  return notification.name == cleanedPath && (notification.kinds & (kCreated | kWritten)) != 0;
}

void runWatchLoop(DirectoryWatcher& watcher, const std::string& watchedPath,
                  const std::function<void()>& documentChanged) {
  const std::string cleanedPath = paths::clean(watchedPath);
  for (;;) {
    WatcherMessage message = watcher.next();
    if (message.type == WatcherMessage::Type::Closed) break;
    if (message.type == WatcherMessage::Type::Error) {
      std::printf("watcher error: %s\n", message.error.c_str());
      std::fflush(stdout);
      continue;
    }
    if (isDocumentChange(message.notification, cleanedPath)) documentChanged();
  }
  (void)watcher.close();  // usually closed already; nothing to report either way
}

}  // namespace morvel
