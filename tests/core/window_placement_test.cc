// The main window's size at the window's DPI and its place in the work area.
#include "window/window_placement.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(WindowPlacement, TheSizeAt96DpiIsScaledToTheWindowsDpiRoundingDown) {
  const std::pair<unsigned, WindowSize> cases[] = {
      {96, {1366, 768}},   {120, {1707, 960}},  {144, {2049, 1152}},
      {168, {2390, 1344}}, {192, {2732, 1536}}, {72, {1024, 576}},
  };
  for (const auto& [dpi, size] : cases) {
    EXPECT_EQ(scaledToDpi({1366, 768}, dpi), size) << dpi;
  }
}

TEST(WindowPlacement, TheWindowsOwnDpiComesFirstThenTheMonitorsThenTheScreens) {
  struct Case {
    unsigned perWindow, monitor, screen, dpi;
  };
  const Case cases[] = {
      {144, 120, 96, 144},
      {0, 120, 96, 120},
      {0, 0, 144, 144},
      {0, 0, 0, 96},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowDpi(c.perWindow, c.monitor, c.screen), c.dpi)
        << c.perWindow << " " << c.monitor << " " << c.screen;
  }
}

TEST(WindowPlacement, TheWindowIsCentredInTheWorkAreaEachHalfRoundedTowardZero) {
  struct Case {
    WorkArea area;
    WindowSize window;
    WindowPosition position;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1040}, {1366, 768}, {277, 136}},
      {{0, 0, 1920, 1080}, {1707, 960}, {107, 60}},
      // An odd size: each half is rounded on its own, not their difference.
      {{0, 0, 1920, 1040}, {1367, 769}, {277, 136}},
      // A task bar on the left or top moves the area's origin.
      {{48, 40, 1872, 1040}, {1366, 768}, {301, 176}},
      // A second monitor left of the first.
      {{-1920, 0, 1920, 1040}, {1366, 768}, {-1643, 136}},
      // Larger than the area: it sticks out on both sides.
      {{0, 0, 1920, 1040}, {2049, 1152}, {-64, -56}},
      {{0, 0, 1366, 768}, {2049, 1153}, {-341, -192}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centredIn(c.area, c.window), c.position)
        << c.area.left << "," << c.area.top << " " << c.area.width << "x" << c.area.height << " / "
        << c.window.width << "x" << c.window.height;
  }
}

}  // namespace
}  // namespace morvel
