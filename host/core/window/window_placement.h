// Where the main window goes and how big it is, in physical pixels: its
// size at 96 DPI scaled to the window's DPI, centred in the work area of its
// monitor.
#pragma once

namespace morvel {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct WindowPosition {
  int left = 0;
  int top = 0;
  bool operator==(const WindowPosition&) const = default;
};

// The monitor's area without the task bar.
struct WorkArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

inline constexpr unsigned kBaseDpi = 96;

// The DPI the window is measured by: the window's own where the system
// offers one, else its monitor's effective DPI, else the screen's logical
// DPI. 0 stands for a value the system did not give.
unsigned windowDpi(unsigned perWindow, unsigned monitor, unsigned screen);

// Each side multiplied by the DPI and divided by 96, rounding down.
WindowSize scaledToDpi(WindowSize at96, unsigned dpi);

// The outer rectangle's top left corner that centres it in the work area,
// each half rounded toward zero; a window larger than the area sticks out
// on both sides.
WindowPosition centredIn(const WorkArea& area, WindowSize window);

}  // namespace morvel
