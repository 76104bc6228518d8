// The application menu as data: top-level menus, their text items with an
// optional shortcut and a command, and the table that matches key presses
// against the shortcuts. The shell turns it into native widgets.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace morvel {

// A shortcut as the entry writes it: a key name ("o") and modifier names
// ("cmdorctrl", "ctrl", "shift", "optionoralt").
struct Shortcut {
  std::string key;
  std::vector<std::string> modifiers;
};

struct MenuItem;

// The click data: the item that was chosen.
using MenuCommand = std::function<void(const MenuItem&)>;

struct MenuItem {
  std::string label;
  std::optional<Shortcut> shortcut;
  MenuCommand command;
};

struct Menu {
  std::string label;
  std::vector<MenuItem> items;
};

struct MenuBar {
  std::vector<Menu> menus;
};

// Modifier keys as a bit set.
enum Modifier : unsigned {
  kNoModifier = 0,
  kShift = 1u << 0,
  kCtrl = 1u << 1,
  kAlt = 1u << 2,
};
using ModifierSet = unsigned;

// A key identified by its capital letter or digit ('A'..'Z', '0'..'9'), the
// way the keyboard's virtual keys name them.
using Key = char;

// The key of a pressed key that types `typed` (lower-cased, as the shell
// reads it): a letter or digit, or nothing.
std::optional<Key> shortcutKeyOf(char32_t typed);

struct Accelerator {
  Key key = 0;
  ModifierSet modifiers = kNoModifier;
  // The check takes the 0 of the rewritten "(a <=> b) < 0" for a null
  // pointer.
  auto operator<=>(const Accelerator&) const = default;  // NOLINT(modernize-use-nullptr)
};

// The key and modifier set of a shortcut, or nothing when its key name is
// unknown (the item is then shown without a shortcut).
std::optional<Accelerator> translateShortcut(const Shortcut& shortcut);

// "Ctrl+O", "Shift+H", "Ctrl+Alt+X".
std::string displayText(const Accelerator& accelerator);

// What a menu entry shows: the label, then a tab and the shortcut's display
// text when it has one.
std::string entryText(const MenuItem& item);

// Matches key presses against the menu's shortcuts, exactly, and counts a
// held key once until it is released.
class ShortcutTable {
 public:
  explicit ShortcutTable(const MenuBar& bar);

  struct Press {
    const MenuItem* item = nullptr;  // the shortcut's item, when one matches
    bool repeat = false;             // the key was already down
    // True when the command should run now.
    bool runs() const { return item != nullptr && !repeat; }
  };

  // A key-down with the modifier state at the time it is handled.
  Press keyDown(Key key, ModifierSet modifiers);
  void keyUp(Key key);
  // Forgets every held key, when the window can no longer see their release.
  void releaseAll();

  const MenuItem* find(Key key, ModifierSet modifiers) const;

 private:
  std::map<Accelerator, const MenuItem*> shortcuts_;
  std::set<Key> held_;
};

}  // namespace morvel
