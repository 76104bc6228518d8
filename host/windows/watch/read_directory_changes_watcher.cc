#include "read_directory_changes_watcher.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "support/full_path.h"
#include "support/native_file.h"
#include "support/path_rules.h"
#include "support/utf16.h"
#include "system_message.h"

namespace morvel {
namespace {

using windows::systemMessage;

// As many folders as one wait takes besides the wake event.
constexpr std::size_t kMostFolders = MAXIMUM_WAIT_OBJECTS - 1;

constexpr char kOverflow[] = "change buffer overflow: changes were lost";

unsigned kindsOf(DWORD action) {
  switch (action) {
    case FILE_ACTION_ADDED:
    case FILE_ACTION_RENAMED_NEW_NAME:
      return kCreated;
    case FILE_ACTION_MODIFIED:
      return kWritten;
    case FILE_ACTION_REMOVED:
      return kRemoved;
    case FILE_ACTION_RENAMED_OLD_NAME:
      return kMovedAway;
    default:
      return 0;
  }
}

}  // namespace

// One watched folder: its handle, the read in flight on it and that read's
// buffer, which must stay put until the read has completed or been cancelled.
struct ReadDirectoryChangesWatcher::Watched {
  std::string folder;    // cleaned, as notifications name it
  std::string fullPath;  // where it was opened, not relative to the current folder
  FileVersion id;        // its volume and file index: which folder it is
  HANDLE handle = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped{};
  std::vector<DWORD> buffer = std::vector<DWORD>(kBufferBytes / sizeof(DWORD));  // DWORD-aligned

  ~Watched() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (overlapped.hEvent != nullptr) CloseHandle(overlapped.hEvent);
  }

  // Whether the folder's path still leads to it. A folder renamed or moved
  // keeps its handle, but its old path no longer names it.
  bool stillNamed() const {
    const std::optional<FileStatus> now = statusOf(fullPath);
    return now && now->version.device == id.device && now->version.inode == id.inode;
  }

  bool issueRead() {
    return ReadDirectoryChangesW(handle, buffer.data(), kBufferBytes, FALSE, kNotifyFilter, nullptr,
                                 &overlapped, nullptr) != 0;
  }
};

Result<std::unique_ptr<DirectoryWatcher>> ReadDirectoryChangesWatcher::create() {
  const HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (wake == nullptr) return Error{systemMessage(GetLastError())};
  std::unique_ptr<ReadDirectoryChangesWatcher> watcher(new ReadDirectoryChangesWatcher(wake));
  try {
    watcher->reader_ = std::thread(&ReadDirectoryChangesWatcher::readChanges, watcher.get());
  } catch (const std::system_error& failure) {
    return Error{failure.code().message()};  // the destructor closes the event
  }
  return std::unique_ptr<DirectoryWatcher>(std::move(watcher));
}

ReadDirectoryChangesWatcher::ReadDirectoryChangesWatcher(HANDLE wake) : wake_(wake) {}

ReadDirectoryChangesWatcher::~ReadDirectoryChangesWatcher() {
  (void)close();
  CloseHandle(wake_);
}

// The reader opens the folder and issues its first read itself: a read in
// flight belongs to the thread that issued it and must outlive the caller's.
Status ReadDirectoryChangesWatcher::addDirectory(const std::string& directory) {
  std::future<Status> done;
  {
    std::lock_guard lock(requestsMutex_);
    if (closing_) return Error{"the watcher is closed"};
    AddRequest& request = requests_.emplace_back(paths::clean(directory, paths::Flavour::Windows),
                                                 std::promise<Status>());
    done = request.done.get_future();
  }
  SetEvent(wake_);
  return done.get();
}

WatcherMessage ReadDirectoryChangesWatcher::next() { return queues_.take(); }

Status ReadDirectoryChangesWatcher::close() {
  std::lock_guard closing(closeMutex_);
  if (closed_) return {};
  closed_ = true;
  {
    std::lock_guard lock(requestsMutex_);
    closing_ = true;
  }
  queues_.close();  // frees a reader that waits for room
  SetEvent(wake_);
  if (reader_.joinable()) reader_.join();
  return {};
}

void ReadDirectoryChangesWatcher::readChanges() {
  std::vector<HANDLE> events;
  for (;;) {
    events.assign(1, wake_);
    for (const auto& watched : watched_) events.push_back(watched->overlapped.hEvent);
    const DWORD woken =
        WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0) {
      if (!takeRequests()) break;
      continue;
    }
    const DWORD index = woken - WAIT_OBJECT_0;
    if (index >= events.size()) {
      // Nothing more can be waited for; the receiver hears why, and close() ends us.
      (void)queues_.pushError("wait: " + systemMessage(GetLastError()));
      break;
    }
    if (!complete(*watched_[index - 1])) break;
  }
  stopAll();
}

bool ReadDirectoryChangesWatcher::takeRequests() {
  std::lock_guard lock(requestsMutex_);
  for (AddRequest& request : requests_) {
    request.done.set_value(closing_ ? Status(Error{"the watcher is closed"})
                                    : startWatching(request.folder));
  }
  requests_.clear();
  return !closing_;
}

Status ReadDirectoryChangesWatcher::startWatching(const std::string& folder) {
  if (watched_.size() >= kMostFolders) return Error{folder + ": too many folders watched"};
  auto watched = std::make_unique<Watched>();
  watched->folder = folder;
  watched->handle =
      CreateFileW(utf16::fromUtf8(folder).c_str(), FILE_LIST_DIRECTORY,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  if (watched->handle == INVALID_HANDLE_VALUE) {
    return Error{folder + ": " + systemMessage(GetLastError())};
  }
  watched->fullPath = paths::fullPath(folder).value_or(folder);
  const std::optional<FileStatus> status = statusOf(watched->fullPath);
  if (!status) return Error{folder + ": " + std::generic_category().message(errno)};
  watched->id = status->version;
  watched->overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (watched->overlapped.hEvent == nullptr || !watched->issueRead()) {
    return Error{folder + ": " + systemMessage(GetLastError())};
  }
  watched_.push_back(std::move(watched));
  return {};
}

bool ReadDirectoryChangesWatcher::complete(Watched& watched) {
  DWORD length = 0;
  const bool read = GetOverlappedResult(watched.handle, &watched.overlapped, &length, FALSE) != 0;
  const DWORD failure = read ? ERROR_SUCCESS : GetLastError();
  if (read && length > kBufferBytes) {
    if (!queues_.pushError("change reply of " + std::to_string(length) +
                           " bytes is larger than its buffer: changes were lost")) {
      return false;
    }
  } else if ((read && length == 0) || failure == ERROR_NOTIFY_ENUM_DIR) {
    // The system's record of changes outgrew the buffer and was dropped.
    if (!queues_.pushError(kOverflow)) return false;
  } else if (read && !watched.stillNamed()) {
    // Renamed, moved or removed: it is watched no more, and what happened
    // in it since is not reported under a path that names something else.
    std::erase_if(watched_, [&](const auto& each) { return each.get() == &watched; });
    return true;
  } else if (read) {
    if (!deliver(watched, length)) return false;
  } else {
    // The folder is gone or no longer readable: it is watched no more.
    const bool delivered = queues_.pushError(watched.folder + ": " + systemMessage(failure));
    std::erase_if(watched_, [&](const auto& each) { return each.get() == &watched; });
    return delivered;
  }
  if (!watched.issueRead()) {
    const bool delivered = queues_.pushError(watched.folder + ": " + systemMessage(GetLastError()));
    std::erase_if(watched_, [&](const auto& each) { return each.get() == &watched; });
    return delivered;
  }
  return true;
}

bool ReadDirectoryChangesWatcher::deliver(const Watched& watched, DWORD length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(watched.buffer.data());
  DWORD offset = 0;
  for (;;) {
    if (offset + sizeof(FILE_NOTIFY_INFORMATION) > length) return true;
    const auto* record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(bytes + offset);
    const std::size_t nameEnd =
        offset + offsetof(FILE_NOTIFY_INFORMATION, FileName) + record->FileNameLength;
    if (nameEnd > length) return true;
    const unsigned kinds = kindsOf(record->Action);
    if (kinds != 0) {
      const std::string name = utf16::toUtf8(
          std::wstring_view(record->FileName, record->FileNameLength / sizeof(WCHAR)));
      if (!queues_.pushNotification(
              {paths::join(watched.folder, name, paths::Flavour::Windows), kinds})) {
        return false;
      }
    }
    if (record->NextEntryOffset == 0) return true;
    offset += record->NextEntryOffset;
  }
}

void ReadDirectoryChangesWatcher::stopAll() {
  for (const auto& watched : watched_) {
    // The buffer and the OVERLAPPED stay until the cancelled read is done.
    if (CancelIoEx(watched->handle, &watched->overlapped) || GetLastError() != ERROR_NOT_FOUND) {
      DWORD ignored = 0;
      GetOverlappedResult(watched->handle, &watched->overlapped, &ignored, TRUE);
    }
  }
  watched_.clear();
  {
    std::lock_guard lock(requestsMutex_);
    closing_ = true;  // also when the reader ends on its own: nothing more is added
  }
  (void)takeRequests();  // answers anyone who asked to add meanwhile
}

}  // namespace morvel
