#include "desktop_documents.h"

#include <windows.h>
// shellapi.h and shlobj.h need the types of windows.h first.
#include <shellapi.h>
#include <shlobj.h>

#include <optional>

#include "support/full_path.h"
#include "support/utf16.h"
#include "system_message.h"

namespace morvel::win {

Status openWithAssociatedApplication(const std::string& path) {
  if (path.find('\0') != std::string::npos) return Error{"the path holds a NUL character"};
  const std::wstring file = utf16::fromUtf8(path);
  SHELLEXECUTEINFOW execute{};
  execute.cbSize = sizeof(execute);
  execute.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  execute.lpVerb = L"open";
  execute.lpFile = file.c_str();
  execute.nShow = SW_SHOWNORMAL;
  if (::ShellExecuteExW(&execute)) return {};
  return Error{morvel::windows::systemMessage(::GetLastError())};
}

void addToRecentDocumentList(const std::string& path) {
  // The list keeps full paths; a relative one names the file from here.
  const std::optional<std::string> full = paths::fullPath(path);
  if (!full) return;
  ::SHAddToRecentDocs(SHARD_PATHW, utf16::fromUtf8(*full).c_str());
}

}  // namespace morvel::win
