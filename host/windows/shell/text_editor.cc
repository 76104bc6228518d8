/*
 * Launches the editor in one pass: an inheritable null device is opened, its handle alone goes
 * into an attribute list, and the process is created with that list. A failure to open the device,
 * set up the list or start the process comes back as the system's message for the error. Success
 * means only that the process was created.
 */
#include "text_editor.h"

#include <windows.h>

#include "support/utf16.h"
#include "system_message.h"
#include "window/command_line_argument.h"

namespace morvel::win {
namespace {

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) ::CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

 private:
  HANDLE handle_;
};

// Reads the thread's last error, so it has to run before another system call can replace that
// value.
Error lastError() { return Error{morvel::windows::systemMessage(::GetLastError())}; }

}  // namespace

Status startNotepad(const std::string& path) {
  // The command line ends at its first NUL, so such a path would reach the editor cut short.
  if (path.find('\0') != std::string::npos) return Error{"the path holds a NUL character"};
  // A handle named in the handle list must itself be inheritable, hence bInheritHandle.
  SECURITY_ATTRIBUTES inherited{.nLength = sizeof(SECURITY_ATTRIBUTES),
                                .lpSecurityDescriptor = nullptr,
                                .bInheritHandle = TRUE};
  const OwnedHandle nullDevice(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                             OPEN_EXISTING, 0, nullptr));
  if (!nullDevice.valid()) return lastError();

  // The editor inherits the null device and nothing else of ours: not the
  // pipes a caller may have given us as standard outputs.
  SIZE_T size = 0;
  ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  // The call above is expected to fail: it only reports the bytes needed. This storage backs the
  // list until it is deleted.
  std::string storage(size, '\0');
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
  if (!::InitializeProcThreadAttributeList(attributes, 1, 0, &size)) return lastError();
  // The list keeps a pointer to this variable, not a copy, so it must outlive the CreateProcessW
  // call.
  HANDLE handed = nullDevice.get();
  ::UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &handed,
                              sizeof(handed), nullptr, nullptr);

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof(STARTUPINFOEXW);
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = handed;
  startup.StartupInfo.hStdOutput = handed;
  startup.StartupInfo.hStdError = handed;
  startup.lpAttributeList = attributes;

  // CreateProcessW may write into its command line, so this is a modifiable string.
  std::wstring line = L"notepad " + utf16::fromUtf8(quoteCommandLineArgument(path));
  PROCESS_INFORMATION process{};
  const BOOL started =
      ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, EXTENDED_STARTUPINFO_PRESENT,
                       nullptr, nullptr, &startup.StartupInfo, &process);
  // Taken before the list is deleted, which could change the last error.
  const Status outcome = started ? Status{} : lastError();
  ::DeleteProcThreadAttributeList(attributes);
  if (!started) return outcome;
  // Not waited for and not watched.
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return {};
}

}  // namespace morvel::win
