// The window's GtkMenuBar, built from the core's menu model.
#pragma once

#include <gtk/gtk.h>

#include "menu/menu_model.h"

namespace morvel::gtk {

// Every menu becomes a drop-down of the bar and every item an entry showing
// its label and, right-aligned, its shortcut. Choosing an entry runs the
// item's command. The shortcut keys themselves are ShortcutKeys' job. The
// model must outlive the widgets.
GtkWidget* createMenuBar(const MenuBar& bar);

}  // namespace morvel::gtk
