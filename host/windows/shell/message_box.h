// The message dialog as a Windows message box: system-modal, owned by the
// window while it is visible.
#pragma once

#include <windows.h>

#include <string>

#include "app/shell.h"
#include "support/result.h"

namespace morvel::win {

// Blocks until the box is closed and returns "Ok", "Yes" or "No"; a text
// holding a NUL shows no box.
Result<std::string> showMessageBox(HWND owner, const MessageDialogOptions& options);

}  // namespace morvel::win
