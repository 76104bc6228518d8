// The directory change facility the watcher drives: one handle that watches
// folders (not their subfolders) and hands out what changed in them. Each
// platform implements it once; tests use a fake.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "support/result.h"

namespace morvel {

// Kinds of change, combined as bit flags in a notification.
enum ChangeKind : unsigned {
  kCreated = 1u << 0,  // created, or moved into place under this name
  kWritten = 1u << 1,
  kRemoved = 1u << 2,
  kMovedAway = 1u << 3,
  kAttributesChanged = 1u << 4,
};

struct DirectoryNotification {
  std::string name;  // the changed entry: the watched folder, cleaned, joined with its name
  unsigned kinds = 0;
};

// What a receiver gets next from the facility.
struct WatcherMessage {
  enum class Type { Notification, Error, Closed };
  Type type = Type::Closed;
  DirectoryNotification notification;  // for Notification
  std::string error;                   // for Error: the message text
};

class DirectoryWatcher {
 public:
  virtual ~DirectoryWatcher() = default;

  // Starts watching `directory` itself; its subfolders are not watched.
  virtual Status addDirectory(const std::string& directory) = 0;

  // Waits for the next notification or error. Answers Closed once the
  // watcher is closed, and from then on.
  virtual WatcherMessage next() = 0;

  // Synchronous and repeatable: when it returns, the facility has stopped and
  // next() answers Closed; closing a closed watcher does nothing. Safe from
  // any thread, also while another thread waits in next().
  virtual Status close() = 0;
};

using DirectoryWatcherFactory = std::function<Result<std::unique_ptr<DirectoryWatcher>>()>;

}  // namespace morvel
