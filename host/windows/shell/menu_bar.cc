/*
 * Builds the menu bar and numbers its entries in one run across all the drop-downs, so that a
 * chosen entry's number leads back to its item.
 */
#include "menu_bar.h"

#include "support/utf16.h"

namespace morvel::win {

HMENU MenuBarCommands::create(const MenuBar& bar) {
  HMENU menuBar = ::CreateMenu();
  for (const Menu& menu : bar.menus) {
    HMENU dropDown = ::CreatePopupMenu();
    for (const MenuItem& item : menu.items) {
      // Added before AppendMenuW, so the new size is the identifier: the first item gets 1. The
      // pointer requires the MenuBar to stay unchanged.
      items_.push_back(&item);
      // The labels carry no access-key marker: an "&" shows as itself.
      ::AppendMenuW(dropDown, MF_STRING, items_.size(), utf16::fromUtf8(entryText(item)).c_str());
    }
    ::AppendMenuW(menuBar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(dropDown),
                  utf16::fromUtf8(menu.label).c_str());
  }
  return menuBar;
}

bool MenuBarCommands::run(WORD identifier) const {
  if (identifier == 0 || identifier > items_.size()) return false;
  const MenuItem& item = *items_[identifier - 1];
  if (item.command) item.command(item);
  return true;
}

}  // namespace morvel::win
