// The open-file dialog for one file (IFileOpenDialog), owned by the window
// while it is visible.
#pragma once

#include <windows.h>

#include <string>

#include "app/shell.h"
#include "support/result.h"

namespace morvel::win {

// The chosen file's full path, or "" when the user cancelled. The window
// thread, with COM started, only.
Result<std::string> showOpenFileDialog(HWND owner, const OpenFileDialogOptions& options);

}  // namespace morvel::win
