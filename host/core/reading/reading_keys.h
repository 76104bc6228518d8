// The window's own reading keys, beside the menu's shortcuts: find in the
// page, zoom, printing and closing. The shell names the key by the character it types
// (keypad keys included) and reads the modifiers; this decides what it does.
#pragma once

#include <optional>

#include "menu/menu_model.h"

namespace morvel {

enum class ReadingCommand {
  kFind,       // Ctrl+F
  kZoomIn,     // Ctrl+plus, Ctrl+=
  kZoomOut,    // Ctrl+minus
  kZoomReset,  // Ctrl+0
  kClose,      // Ctrl+W, Ctrl+Q
  kPrint,      // Ctrl+P
};

// `key` is the character the key types without Ctrl, lower-cased for
// letters ('f', '+', '='); 0 when it types none.
std::optional<ReadingCommand> readingCommandFor(char32_t key, ModifierSet modifiers);

}  // namespace morvel
