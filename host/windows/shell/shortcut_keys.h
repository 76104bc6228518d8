// Matches the window's key-down messages against the menu's shortcuts: the
// first press only, with the modifier state read as the message is handled,
// the modifier set exactly.
#pragma once

#include <windows.h>

#include "menu/menu_model.h"

namespace morvel::win {

class ShortcutKeys {
 public:
  explicit ShortcutKeys(const MenuBar& bar) : table_(bar) {}

  // For WM_KEYDOWN and WM_SYSKEYDOWN: runs the matching item's command and
  // answers true, or answers false for the window's default handling.
  bool keyDown(WPARAM virtualKey, LPARAM flags) const;

 private:
  ShortcutTable table_;
};

}  // namespace morvel::win
