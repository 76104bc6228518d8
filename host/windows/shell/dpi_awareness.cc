#include "dpi_awareness.h"

#include <windows.h>

#include <string>

#include "system_function.h"
#include "system_message.h"

namespace morvel::win {
namespace {

using SetContext = BOOL WINAPI(DPI_AWARENESS_CONTEXT);
using GetThreadContext = DPI_AWARENESS_CONTEXT WINAPI();
using AwarenessOf = DPI_AWARENESS WINAPI(DPI_AWARENESS_CONTEXT);
using SetAware = BOOL WINAPI();

// The manifest's declaration comes first, and the system then refuses a
// second one: what counts is whether the process is aware.
bool processIsAware() {
  auto* current = systemFunction<GetThreadContext>(L"user32.dll", "GetThreadDpiAwarenessContext");
  auto* awareness =
      systemFunction<AwarenessOf>(L"user32.dll", "GetAwarenessFromDpiAwarenessContext");
  if (current == nullptr || awareness == nullptr) return false;
  return awareness(current()) != DPI_AWARENESS_UNAWARE;
}

Error refusal(BOOL returned, DWORD error) {
  return Error{"exit status 0: " + std::to_string(returned) + " " +
               morvel::windows::systemMessage(error)};
}

}  // namespace

Status declareDpiAwareness() {
  if (auto* set = systemFunction<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
    const BOOL done = set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const DWORD error = ::GetLastError();
    if (done || processIsAware()) return {};
    return refusal(done, error);
  }
  // Before Windows 10 1703: the whole screen's DPI.
  if (auto* set = systemFunction<SetAware>(L"user32.dll", "SetProcessDPIAware")) {
    const BOOL done = set();
    if (!done) return refusal(done, ::GetLastError());
  }
  return {};
}

}  // namespace morvel::win
