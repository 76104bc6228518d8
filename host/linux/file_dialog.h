// The open-file dialog: GtkFileChooserNative, which uses the desktop portal
// where there is one.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "app/shell.h"
#include "support/result.h"

namespace morvel::gtk {

// Blocks in a nested main loop until the user chooses a file (its full
// path) or cancels (""). `owner` may be null. Window thread only.
Result<std::string> runOpenFileDialog(GtkWindow* owner, const OpenFileDialogOptions& options);

}  // namespace morvel::gtk
