// What a GTK key event says, read the same way by the menu's shortcuts and
// the reading keys.
#pragma once

#include <gtk/gtk.h>

#include "menu/menu_model.h"

namespace morvel::gtk {

// The Shift, Ctrl and Alt of an event's state.
ModifierSet modifiersOf(guint state);

// The character the key types, lower-cased ('f', '+', '1' for the keypad's
// 1 too); 0 when it types none. On layouts without Latin letters, the key at
// the same place in the first layout group names it: the letter the
// shortcuts are written with.
char32_t typedKey(const GdkEventKey* event);

}  // namespace morvel::gtk
