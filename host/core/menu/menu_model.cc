/*
 * Turns shortcuts written as names into a key and a modifier set, which serve both as the menu's
 * display text and as the lookup key for presses. The table is filled once from the menu bar;
 * afterwards key-downs and key-ups must both reach it, since the held keys decide what counts as a
 * repeat.
 */
#include "menu/menu_model.h"

#include <cctype>

namespace morvel {
namespace {

std::optional<Key> keyFromName(const std::string& name) {
  if (name.size() != 1) return std::nullopt;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) return upper;
  return std::nullopt;
}

std::optional<ModifierSet> modifierFromName(const std::string& name) {
  if (name == "cmdorctrl" || name == "ctrl") return kCtrl;
  if (name == "shift") return kShift;
  if (name == "optionoralt") return kAlt;
  return std::nullopt;
}

}  // namespace

std::optional<Key> shortcutKeyOf(char32_t typed) {
  if (typed >= 'a' && typed <= 'z') return static_cast<Key>(typed - 'a' + 'A');
  if (typed >= '0' && typed <= '9') return static_cast<Key>(typed);
  return std::nullopt;
}

std::optional<Accelerator> translateShortcut(const Shortcut& shortcut) {
  const std::optional<Key> key = keyFromName(shortcut.key);
  if (!key) return std::nullopt;
  Accelerator accelerator{.key = *key};
  for (const std::string& name : shortcut.modifiers) {
    const std::optional<ModifierSet> modifier = modifierFromName(name);
    // One unknown modifier drops the whole shortcut; ignoring it would bind the key to a shorter
    // combination.
    if (!modifier) return std::nullopt;
    accelerator.modifiers |= *modifier;
  }
  return accelerator;
}

std::string displayText(const Accelerator& accelerator) {
  std::string text;
  if (accelerator.modifiers & kCtrl) text += "Ctrl+";
  if (accelerator.modifiers & kAlt) text += "Alt+";
  if (accelerator.modifiers & kShift) text += "Shift+";
  text += accelerator.key;
  return text;
}

std::string entryText(const MenuItem& item) {
  if (!item.shortcut) return item.label;
  const std::optional<Accelerator> accelerator = translateShortcut(*item.shortcut);
  if (!accelerator) return item.label;
  return item.label + "\t" + displayText(*accelerator);
}

ShortcutTable::ShortcutTable(const MenuBar& bar) {
  for (const Menu& menu : bar.menus) {
    for (const MenuItem& item : menu.items) {
      if (!item.shortcut) continue;
      // The table stores pointers into `bar`, so the bar must outlive it and its item vectors must
      // not change. When two items share a shortcut, try_emplace keeps the first.
      if (const std::optional<Accelerator> accelerator = translateShortcut(*item.shortcut)) {
        shortcuts_.try_emplace(*accelerator, &item);
      }
    }
  }
}

ShortcutTable::Press ShortcutTable::keyDown(Key key, ModifierSet modifiers) {
  // Keys are held without their modifiers: a key already down stays a repeat even if Ctrl is added
  // later.
  const bool repeat = !held_.insert(key).second;
  return {.item = find(key, modifiers), .repeat = repeat};
}

void ShortcutTable::keyUp(Key key) { held_.erase(key); }

void ShortcutTable::releaseAll() { held_.clear(); }

const MenuItem* ShortcutTable::find(Key key, ModifierSet modifiers) const {
  const auto found = shortcuts_.find({.key = key, .modifiers = modifiers});
  return found == shortcuts_.end() ? nullptr : found->second;
}

}  // namespace morvel
