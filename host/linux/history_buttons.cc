#include "history_buttons.h"

namespace morvel::gtk {
namespace {

// X11 and GDK number the side buttons of a mouse 8 (back) and 9 (forward).
constexpr guint kBackButton = 8;
constexpr guint kForwardButton = 9;

}  // namespace

int historyStepOfButton(const GdkEvent* event) {
  if (event->type != GDK_BUTTON_PRESS) return 0;
  const guint button = event->button.button;
  if (button == kBackButton) return -1;
  if (button == kForwardButton) return 1;
  return 0;
}

}  // namespace morvel::gtk
