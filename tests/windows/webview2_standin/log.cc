/*
 * Writes each event as one line of JSON to a log file, with its name and the milliseconds since
 * the module loaded. The failure and not-implemented helpers go through the same record call.
 */
#include "log.h"

#include <windows.h>

#include <mutex>
#include <string>

#include "text.h"

namespace standin {
namespace {

const ULONGLONG loadedAt = ::GetTickCount64();

HANDLE logFile() {
  static const HANDLE file = [] {
    const std::string path = environmentVariable(L"MORVEL_STANDIN_LOG");
    // Without a path the handle stays invalid and record drops its lines quietly. The choice is
    // made once, at the first record.
    if (path.empty()) return INVALID_HANDLE_VALUE;
    return ::CreateFileW(windowsPath(path).c_str(), FILE_APPEND_DATA,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  }();
  return file;
}

}  // namespace

void record(std::string_view event, nlohmann::json fields) {
  static std::mutex lock;
  fields["event"] = event;
  fields["ms"] = ::GetTickCount64() - loadedAt;
  // Text the shell handed over need not be valid UTF-8: it is replaced, not refused.
  const std::string line =
      fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // Keeps lines from different threads whole.
  const std::lock_guard guard(lock);
  const HANDLE file = logFile();
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void recordFailure(std::string_view what, nlohmann::json fields) {
  fields["what"] = what;
  record("failure", std::move(fields));
}

nlohmann::json logged(LPCWSTR text) {
  // A null pointer is logged as JSON null, distinct from an empty string.
  return text == nullptr ? nlohmann::json(nullptr) : nlohmann::json(utf8(text));
}

HRESULT notImplemented(std::string_view method) {
  record("notImplemented", {{"method", method}});
  return E_NOTIMPL;
}

}  // namespace standin
