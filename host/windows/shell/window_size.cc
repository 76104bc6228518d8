/*
 * Sizes the window for its DPI and then centres it, in that order because centring needs the outer
 * size the window really has. The DPI lookup falls back step by step, with 0 standing for
 * "unknown" at each step.
 */
#include "window_size.h"

#include "system_function.h"

namespace morvel::win {
namespace {

using DpiForWindow = UINT WINAPI(HWND);
// shellscalingapi.h's MDT_EFFECTIVE_DPI is 0.
using DpiForMonitor = HRESULT WINAPI(HMONITOR, int, UINT*, UINT*);

// Answers 0 when shcore.dll lacks the function or the call fails. The effective DPI is the same on
// both axes, so x alone is returned.
unsigned monitorDpi(HWND window) {
  auto* forMonitor = systemFunction<DpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
  if (forMonitor == nullptr) return 0;
  UINT x = 0;
  UINT y = 0;
  if (FAILED(forMonitor(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), 0, &x, &y))) {
    return 0;
  }
  return x;
}

unsigned screenDpi() {
  HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return 0;
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<unsigned>(dpi) : 0;
}

}  // namespace

// GetDpiForWindow may be missing or answer 0; only then are the monitor and the screen asked.
unsigned dpiOfWindow(HWND window) {
  auto* forWindow = systemFunction<DpiForWindow>(L"user32.dll", "GetDpiForWindow");
  const unsigned own = forWindow != nullptr ? forWindow(window) : 0;
  if (own != 0) return own;
  return windowDpi(0, monitorDpi(window), screenDpi());
}

void sizeAndCentre(HWND window, WindowSize at96) {
  const WindowSize size = scaledToDpi(at96, dpiOfWindow(window));
  ::SetWindowPos(window, nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  // Without the monitor's work area or the window's rectangle, the window keeps its new size and
  // its present position.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  RECT outer{};
  if (!::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) ||
      !::GetWindowRect(window, &outer)) {
    return;
  }
  // Edges are in virtual screen coordinates: a work area from 1920 to 3840 is 1920 wide and starts
  // at 1920.
  const RECT& work = monitor.rcWork;
  // The size the window took, which the system may have bounded.
  const WindowPosition position =
      centredIn({work.left, work.top, work.right - work.left, work.bottom - work.top},
                {outer.right - outer.left, outer.bottom - outer.top});
  ::SetWindowPos(window, nullptr, position.left, position.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace morvel::win
