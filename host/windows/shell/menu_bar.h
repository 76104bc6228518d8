// The window's menu bar built from the core's MenuBar: a drop-down menu for
// each top-level menu, an entry "label<tab>shortcut" for each item, and the
// commands the entries' identifiers stand for.
#pragma once

#include <windows.h>

#include <vector>

#include "menu/menu_model.h"

namespace morvel::win {

class MenuBarCommands {
 public:
  // The menu handle goes to the window, which destroys it with itself.
  HMENU create(const MenuBar& bar);

  // Runs the item of a WM_COMMAND's identifier; false when it is none of ours.
  bool run(WORD identifier) const;

 private:
  std::vector<const MenuItem*> items_;  // identifier - 1 → item
};

}  // namespace morvel::win
