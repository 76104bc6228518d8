/*
 * Plain arithmetic for placing a window: choose a DPI, scale the size by it, then centre the
 * scaled size.
 */
#include "window/window_placement.h"

namespace morvel {

unsigned windowDpi(unsigned perWindow, unsigned monitor, unsigned screen) {
  if (perWindow != 0) return perWindow;
  if (monitor != 0) return monitor;
  return screen != 0 ? screen : kBaseDpi;
}

WindowSize scaledToDpi(WindowSize at96, unsigned dpi) {
  // In 64 bits: no DPI times a side overflows.
  const auto scale = [dpi](int side) {
    // Multiplied before dividing, to keep the fraction: 801 at 120 DPI is 96120 / 96 = 1001.
    return static_cast<int>(static_cast<long long>(side) * dpi / kBaseDpi);
  };
  return {scale(at96.width), scale(at96.height)};
}

WindowPosition centredIn(const WorkArea& area, WindowSize window) {
  return {area.left + area.width / 2 - window.width / 2,
          area.top + area.height / 2 - window.height / 2};
}

}  // namespace morvel
