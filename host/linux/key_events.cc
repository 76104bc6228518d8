/*
 * Translates GDK key data into the app's modifier set and into layout-independent key values.
 */
#include "key_events.h"

namespace morvel::gtk {

// Other state bits, such as Caps Lock, are dropped: Ctrl with Caps Lock on gives just kCtrl.
ModifierSet modifiersOf(guint state) {
  ModifierSet modifiers = kNoModifier;
  if (state & GDK_SHIFT_MASK) modifiers |= kShift;
  if (state & GDK_CONTROL_MASK) modifiers |= kCtrl;
  if (state & GDK_MOD1_MASK) modifiers |= kAlt;
  return modifiers;
}

// Looks the physical key up again in group 0, whichever layout is active; 0 means no key value.
guint firstGroupKeyval(const GdkEventKey* event) {
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event->window));
  guint latin = 0;
  if (!gdk_keymap_translate_keyboard_state(keymap, event->hardware_keycode,
                                           static_cast<GdkModifierType>(event->state), 0, &latin,
                                           nullptr, nullptr, nullptr)) {
    return 0;
  }
  return latin;
}

}  // namespace morvel::gtk
