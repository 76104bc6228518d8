#include "console_signals.h"

#include <windows.h>

#include <cstdio>
#include <utility>

namespace morvel::win {
namespace {

std::function<void()>& quitting() {
  static std::function<void()> quit;
  return quit;
}

BOOL WINAPI onSignal(DWORD signal) {
  std::fputs("\nCtrl+C detected. Shutting down...\n", stderr);
  std::fflush(stderr);
  quitting()();
  // The system ends the process as soon as a termination's handler returns:
  // this one waits for the window thread's own end, with status 0.
  if (signal != CTRL_C_EVENT && signal != CTRL_BREAK_EVENT) ::Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void quitOnConsoleSignals(std::function<void()> quit) {
  quitting() = std::move(quit);
  ::SetConsoleCtrlHandler(onSignal, TRUE);
}

}  // namespace morvel::win
