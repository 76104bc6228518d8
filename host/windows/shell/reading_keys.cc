#include "reading_keys.h"

#include <cwctype>
#include <optional>

#include "reading/reading_keys.h"
#include "web_view_host.h"

namespace morvel::win {
namespace {

constexpr LPARAM kWasDown = LPARAM{1} << 30;

bool isDown(int virtualKey) { return (::GetKeyState(virtualKey) & 0x8000) != 0; }

ModifierSet modifiersNow() {
  ModifierSet modifiers = kNoModifier;
  if (isDown(VK_SHIFT)) modifiers |= kShift;
  if (isDown(VK_CONTROL)) modifiers |= kCtrl;
  if (isDown(VK_MENU)) modifiers |= kAlt;
  return modifiers;
}

// What the key types without modifiers, in lower case: "=" for the key of
// plus and equals, "+" on the keypad.
char32_t typedBy(WPARAM virtualKey) {
  const UINT typed = ::MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR) & 0xFFFF;
  return static_cast<char32_t>(std::towlower(static_cast<wint_t>(typed)));
}

}  // namespace

bool ReadingKeys::keyDown(WPARAM virtualKey, LPARAM flags, WebViewHost* host) const {
  const std::optional<ReadingCommand> command =
      readingCommandFor(typedBy(virtualKey), modifiersNow());
  if (!command) return false;
  const bool repeat = (flags & kWasDown) != 0;
  switch (*command) {
    case ReadingCommand::kZoomIn:
      if (host != nullptr) host->zoomIn();
      return true;
    case ReadingCommand::kZoomOut:
      if (host != nullptr) host->zoomOut();
      return true;
    case ReadingCommand::kZoomReset:
      if (host != nullptr && !repeat) host->resetZoom();
      return true;
    case ReadingCommand::kPrint:
      if (host != nullptr && !repeat) host->print();
      return true;
    case ReadingCommand::kClose:
      // The road of the close box.
      if (!repeat) ::PostMessageW(window_, WM_CLOSE, 0, 0);
      return true;
    case ReadingCommand::kFind:
      break;  // the page's find bar is the Linux shell's own
  }
  return false;
}

}  // namespace morvel::win
