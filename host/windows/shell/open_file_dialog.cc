/*
 * Shows the system's open-file dialog and returns the chosen path as UTF-8. The dialog is created,
 * given its title, filters and start folder, shown, and then asked for its result. A failed
 * creation, display or result ends the call with an error naming the step.
 */
#include "open_file_dialog.h"

#include <shobjidl.h>

#include <vector>

#include "support/utf16.h"
#include "system_message.h"

namespace morvel::win {
namespace {

// Releases its COM pointer on every way out of the scope, early error returns included; null, when
// the creating call failed, is skipped.
template <typename Interface>
struct Released {
  Interface* pointer = nullptr;
  ~Released() {
    if (pointer != nullptr) pointer->Release();
  }
};

Error failure(const char* step, HRESULT result) {
  return Error{std::string(step) + ": " +
               morvel::windows::systemMessage(static_cast<unsigned long>(result))};
}

// The dialog takes zero-terminated texts, so a NUL inside a title or filter would silently cut it
// short.
bool holdsNul(const OpenFileDialogOptions& options) {
  if (options.title.find('\0') != std::string::npos) return true;
  for (const FileFilter& filter : options.filters) {
    if (filter.displayName.find('\0') != std::string::npos ||
        filter.pattern.find('\0') != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

Result<std::string> showOpenFileDialog(HWND owner, const OpenFileDialogOptions& options) {
  if (holdsNul(options)) return Error{"the dialog's settings hold a NUL character"};
  Released<IFileOpenDialog> dialog;
  HRESULT result =
      ::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                         reinterpret_cast<void**>(&dialog.pointer));
  if (FAILED(result)) return failure("cannot create the dialog", result);

  dialog.pointer->SetTitle(utf16::fromUtf8(options.title).c_str());
  // The texts outlive the call that takes them.
  std::vector<std::wstring> texts;
  // Each filter adds two texts, so three filters reserve six. Without this, growth could move the
  // strings and leave the c_str() pointers in filters dangling.
  texts.reserve(options.filters.size() * 2);
  std::vector<COMDLG_FILTERSPEC> filters;
  for (const FileFilter& filter : options.filters) {
    texts.push_back(utf16::fromUtf8(filter.displayName));
    texts.push_back(utf16::fromUtf8(filter.pattern));
    filters.push_back({texts[texts.size() - 2].c_str(), texts.back().c_str()});
  }
  if (!filters.empty()) {
    dialog.pointer->SetFileTypes(static_cast<UINT>(filters.size()), filters.data());
    dialog.pointer->SetFileTypeIndex(1);  // counted from 1: the first filter
  }
  // The start folder is a convenience: when it cannot be resolved, the dialog opens where the
  // system chooses.
  if (!options.startFolder.empty()) {
    Released<IShellItem> folder;
    if (SUCCEEDED(::SHCreateItemFromParsingName(utf16::fromUtf8(options.startFolder).c_str(),
                                                nullptr, IID_IShellItem,
                                                reinterpret_cast<void**>(&folder.pointer)))) {
      dialog.pointer->SetFolder(folder.pointer);
    }
  }

  result = dialog.pointer->Show(owner);
  // Cancelling arrives as a failed HRESULT, so it must be told apart before the FAILED check
  // below.
  if (result == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return std::string();
  if (FAILED(result)) return failure("cannot show the dialog", result);
  Released<IShellItem> chosen;
  result = dialog.pointer->GetResult(&chosen.pointer);
  if (FAILED(result)) return failure("no file was chosen", result);
  PWSTR path = nullptr;
  result = chosen.pointer->GetDisplayName(SIGDN_FILESYSPATH, &path);
  if (FAILED(result)) return failure("the chosen file has no path", result);
  // The path belongs to the caller and is copied before CoTaskMemFree releases it.
  std::string text = utf16::toUtf8(path);
  ::CoTaskMemFree(path);
  return text;
}

}  // namespace morvel::win
