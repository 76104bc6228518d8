// The message box of the menu's commands: a modal GtkMessageDialog.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "app/shell.h"
#include "support/result.h"

namespace morvel::gtk {

// Shows the box and blocks in a nested main loop, so the window keeps
// painting and queued work keeps running, until the user closes it; returns
// "Ok", "Yes" or "No". `owner` may be null. Window thread only.
Result<std::string> runMessageDialog(GtkWindow* owner, const MessageDialogOptions& options);

}  // namespace morvel::gtk
