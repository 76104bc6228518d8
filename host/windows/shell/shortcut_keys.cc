#include "shortcut_keys.h"

#include <optional>

namespace morvel::win {
namespace {

// Bit 30 of a key message: the key was already down.
constexpr LPARAM kWasDown = LPARAM{1} << 30;

// Letters and digits are their own virtual keys.
std::optional<Key> keyOf(WPARAM virtualKey) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
    return static_cast<Key>(virtualKey);
  }
  return std::nullopt;
}

bool isDown(int virtualKey) { return (::GetKeyState(virtualKey) & 0x8000) != 0; }

ModifierSet modifiersNow() {
  ModifierSet modifiers = kNoModifier;
  if (isDown(VK_SHIFT)) modifiers |= kShift;
  if (isDown(VK_CONTROL)) modifiers |= kCtrl;
  if (isDown(VK_MENU)) modifiers |= kAlt;
  return modifiers;
}

}  // namespace

bool ShortcutKeys::keyDown(WPARAM virtualKey, LPARAM flags) const {
  if ((flags & kWasDown) != 0) return false;
  const std::optional<Key> key = keyOf(virtualKey);
  if (!key) return false;
  const MenuItem* item = table_.find(*key, modifiersNow());
  if (item == nullptr) return false;
  if (item->command) item->command(*item);
  return true;
}

}  // namespace morvel::win
