#include "inotify_directory_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "support/path_rules.h"

namespace morvel {
namespace {

// Only completed writes count: reading the document (as every reload does)
// closes it without writing and so reports nothing, and a half-written file
// is never reported.
constexpr std::uint32_t kWatchedChanges = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE |
                                          IN_MOVED_FROM | IN_ATTRIB | IN_DELETE_SELF |
                                          IN_MOVE_SELF | IN_ONLYDIR;

std::string systemMessage(int error) { return std::generic_category().message(error); }

unsigned kindsOf(std::uint32_t mask) {
  unsigned kinds = 0;
  if (mask & (IN_CREATE | IN_MOVED_TO)) kinds |= kCreated;
  if (mask & IN_CLOSE_WRITE) kinds |= kWritten;
  if (mask & IN_DELETE) kinds |= kRemoved;
  if (mask & IN_MOVED_FROM) kinds |= kMovedAway;
  if (mask & IN_ATTRIB) kinds |= kAttributesChanged;
  return kinds;
}

}  // namespace

Result<std::unique_ptr<DirectoryWatcher>> InotifyDirectoryWatcher::create() {
  const int inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotifyFd < 0) return Error{systemMessage(errno)};
  const int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd < 0) {
    const int error = errno;
    ::close(inotifyFd);
    return Error{systemMessage(error)};
  }
  std::unique_ptr<InotifyDirectoryWatcher> watcher(new InotifyDirectoryWatcher(inotifyFd, wakeFd));
  try {
    watcher->reader_ = std::thread(&InotifyDirectoryWatcher::readChanges, watcher.get());
  } catch (const std::system_error& failure) {
    return Error{failure.code().message()};  // the destructor closes both descriptors
  }
  return std::unique_ptr<DirectoryWatcher>(std::move(watcher));
}

InotifyDirectoryWatcher::InotifyDirectoryWatcher(int inotifyFd, int wakeFd)
    : inotifyFd_(inotifyFd), wakeFd_(wakeFd) {}

InotifyDirectoryWatcher::~InotifyDirectoryWatcher() { (void)close(); }

Status InotifyDirectoryWatcher::addDirectory(const std::string& directory) {
  std::lock_guard closing(closeMutex_);
  if (closed_) return Error{"the watcher is closed"};
  const std::string folder = paths::clean(directory);
  // Held across the add, so that the reader never sees a record of a watch it
  // cannot name yet.
  std::lock_guard lock(directoriesMutex_);
  const int watch = inotify_add_watch(inotifyFd_, folder.c_str(), kWatchedChanges);
  if (watch < 0) return Error{folder + ": " + systemMessage(errno)};
  directories_[watch] = folder;
  return {};
}

WatcherMessage InotifyDirectoryWatcher::next() { return queues_.take(); }

Status InotifyDirectoryWatcher::close() {
  std::lock_guard closing(closeMutex_);
  if (closed_) return {};
  closed_ = true;
  queues_.close();  // frees a reader that waits for room
  const std::uint64_t wake = 1;
  (void)!::write(wakeFd_, &wake, sizeof wake);
  if (reader_.joinable()) reader_.join();

  Status status;
  if (::close(inotifyFd_) != 0) status = Error{systemMessage(errno)};
  ::close(wakeFd_);
  return status;
}

void InotifyDirectoryWatcher::readChanges() {
  alignas(inotify_event) char records[64 * 1024];
  pollfd sources[2] = {{inotifyFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  for (;;) {
    if (::poll(sources, 2, -1) < 0) {
      if (errno == EINTR) continue;
      // Nothing more can be read; the receiver hears why, and close() ends us.
      (void)queues_.pushError("poll: " + systemMessage(errno));
      return;
    }
    if (sources[1].revents != 0) return;  // closing
    if ((sources[0].revents & POLLIN) == 0) continue;

    const ssize_t length = ::read(inotifyFd_, records, sizeof records);
    if (length < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      (void)queues_.pushError("read: " + systemMessage(errno));
      return;
    }
    if (!deliver(records, static_cast<std::size_t>(length))) return;
  }
}

bool InotifyDirectoryWatcher::deliver(const char* records, std::size_t length) {
  std::size_t offset = 0;
  while (offset + sizeof(inotify_event) <= length) {
    const auto* record = reinterpret_cast<const inotify_event*>(records + offset);
    offset += sizeof(inotify_event) + record->len;

    if (record->mask & IN_Q_OVERFLOW) {
      if (!queues_.pushError("event queue overflow: changes were lost")) return false;
      continue;
    }
    std::string folder;
    {
      std::lock_guard lock(directoriesMutex_);
      const auto found = directories_.find(record->wd);
      if (found == directories_.end()) continue;
      if (record->mask & (IN_IGNORED | IN_MOVE_SELF)) {
        // A folder renamed away keeps its watch in the kernel, but its old
        // path no longer names it: stop watching it, as when it is removed.
        if (record->mask & IN_MOVE_SELF) inotify_rm_watch(inotifyFd_, record->wd);
        directories_.erase(found);
        continue;
      }
      folder = found->second;
    }
    const unsigned kinds = kindsOf(record->mask);
    if (record->len == 0 || kinds == 0) continue;
    if (!queues_.pushNotification({paths::join(folder, record->name), kinds})) return false;
  }
  return true;
}

}  // namespace morvel
