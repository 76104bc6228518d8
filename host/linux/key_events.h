// What a GTK key event says, read the same way by the menu's shortcuts and
// the reading keys.
#pragma once

#include <gtk/gtk.h>

#include "menu/menu_model.h"

namespace morvel::gtk {

// The Shift, Ctrl and Alt of an event's state.
ModifierSet modifiersOf(guint state);

// The key at the same place in the first layout group: on layouts without
// Latin letters it names the letter the shortcuts are written with. Zero
// when there is none.
guint firstGroupKeyval(const GdkEventKey* event);

}  // namespace morvel::gtk
