#include "reading/reading_keys.h"

namespace morvel {

std::optional<ReadingCommand> readingCommandFor(char32_t key, ModifierSet modifiers) {
  if ((modifiers & kCtrl) == 0 || (modifiers & kAlt) != 0) return std::nullopt;
  // Letters match Ctrl alone, as the menu's shortcuts do. Plus, minus and
  // zero need Shift on many layouts ("+" on US, "0" on French), so Shift
  // is allowed there.
  const bool shift = (modifiers & kShift) != 0;
  switch (key) {
    case 'f':
      if (!shift) return ReadingCommand::kFind;
      break;
    case 'w':
    case 'q':
      if (!shift) return ReadingCommand::kClose;
      break;
    case 'p':
      if (!shift) return ReadingCommand::kPrint;
      break;
    case '+':
    case '=':
      return ReadingCommand::kZoomIn;
    case '-':
      return ReadingCommand::kZoomOut;
    case '0':
      return ReadingCommand::kZoomReset;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace morvel
