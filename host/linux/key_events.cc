/*
 * Reduces a key event to the modifiers and the lower-case character that shortcuts are compared
 * with.
 */
#include "key_events.h"

namespace morvel::gtk {
namespace {

// The key at the same place in the first layout group; zero when there is
// none.
guint firstGroupKeyval(const GdkEventKey* event) {
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event->window));
  guint latin = 0;
  // Group 0 replaces the event's own group, while the state still applies.
  if (!gdk_keymap_translate_keyboard_state(keymap, event->hardware_keycode,
                                           static_cast<GdkModifierType>(event->state), 0, &latin,
                                           nullptr, nullptr, nullptr)) {
    return 0;
  }
  return latin;
}

char32_t lowerCharacterOf(guint keyval) {
  return gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval));
}

}  // namespace

ModifierSet modifiersOf(guint state) {
  ModifierSet modifiers = kNoModifier;
  if (state & GDK_SHIFT_MASK) modifiers |= kShift;
  if (state & GDK_CONTROL_MASK) modifiers |= kCtrl;
  if (state & GDK_MOD1_MASK) modifiers |= kAlt;
  return modifiers;
}

char32_t typedKey(const GdkEventKey* event) {
  const char32_t typed = lowerCharacterOf(event->keyval);
  // A key that types nothing gives 0 and also returns here. The Russian "а" (U+0430) goes on to
  // the first group, where a Latin layout gives "f".
  if (typed < 0x80) return typed;
  if (const guint latin = firstGroupKeyval(event)) return lowerCharacterOf(latin);
  return typed;
}

}  // namespace morvel::gtk
