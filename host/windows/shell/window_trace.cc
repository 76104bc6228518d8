/*
 * Writes trace lines to standard error, flushing after each one so that a reader sees it at once.
 * The environment is consulted a single time, and the result gates both trace functions.
 */
#include "window_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/utf16.h"

namespace morvel::win {
namespace {

std::string menuText(HMENU menu, int position) {
  // Holds 511 characters and the terminator; longer text is cut.
  wchar_t text[512] = {};
  ::GetMenuStringW(menu, static_cast<UINT>(position), text, 512, MF_BYPOSITION);
  return utf16::toUtf8(text);
}

}  // namespace

bool tracingWindow() {
  static const bool tracing = std::getenv("MORVEL_TRACE_WINDOW") != nullptr;
  return tracing;
}

void traceWindow(const char* format, ...) {
  if (!tracingWindow()) return;
  std::va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void traceMenuBar(HWND window) {
  if (!tracingWindow()) return;
  HMENU bar = ::GetMenu(window);
  // GetMenuItemCount answers -1 for a null menu, so a window without a menu bar, or an entry
  // without a drop-down, simply runs no loop.
  for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
    HMENU dropDown = ::GetSubMenu(bar, i);
    for (int j = 0; j < ::GetMenuItemCount(dropDown); ++j) {
      // The tab shown as \t, so that the line stays one.
      std::string entry = menuText(dropDown, j);
      // "Open\tCtrl+O" has its tab at 4; after the replacement the search resumes there, on the
      // backslash, and finds no tab.
      for (std::size_t tab = entry.find('\t'); tab != std::string::npos;
           tab = entry.find('\t', tab)) {
        entry.replace(tab, 1, "\\t");
      }
      traceWindow("menu: %s > %s", menuText(bar, i).c_str(), entry.c_str());
    }
  }
}

}  // namespace morvel::win
