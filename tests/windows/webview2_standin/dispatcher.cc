/*
 * Moves work onto the web view's thread and runs it from that thread's message loop. Undelayed
 * tasks go into a locked queue and a posted message drains it; delayed ones wait in a map under a
 * timer id until WM_TIMER arrives. One shared Dispatcher holds both, and makeWebViewThread must
 * run before later, which needs the window.
 */
#include "dispatcher.h"

#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "log.h"

namespace standin {
namespace {

constexpr UINT kRunQueued = WM_APP + 1;

struct Dispatcher {
  HWND window = nullptr;
  DWORD thread = 0;
  std::mutex lock;
  std::deque<std::function<void()>> queued;
  std::map<UINT_PTR, std::function<void()>> timed;  // web view thread only
  UINT_PTR nextTimer = 1;
};

Dispatcher& dispatcher() {
  static Dispatcher instance;
  return instance;
}

void runQueued() {
  Dispatcher& d = dispatcher();
  for (;;) {
    // Declared outside the locked block so that the task runs with the lock released; a task that
    // calls later would otherwise block on the mutex its own thread holds.
    std::function<void()> task;
    {
      const std::lock_guard guard(d.lock);
      // One drain can take several tasks, so the messages posted for the others find nothing left
      // and end here.
      if (d.queued.empty()) return;
      task = std::move(d.queued.front());
      d.queued.pop_front();
    }
    task();
  }
}

LRESULT CALLBACK dispatcherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Dispatcher& d = dispatcher();
  if (message == kRunQueued) {
    runQueued();
    return 0;
  }
  if (message == WM_TIMER) {
    ::KillTimer(window, wParam);
    const auto found = d.timed.find(wParam);
    if (found == d.timed.end()) return 0;
    // Windows timers repeat, so the timer is killed first and the entry taken out before the task
    // runs; a task that pumps messages cannot then start itself again.
    std::function<void()> task = std::move(found->second);
    d.timed.erase(found);
    task();
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void makeWebViewThread() {
  Dispatcher& d = dispatcher();
  if (d.window != nullptr) return;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = dispatcherProcedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"MorvelWebView2StandIn";
  ::RegisterClassW(&windowClass);
  d.window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, windowClass.hInstance, nullptr);
  d.thread = ::GetCurrentThreadId();
}

// False on each thread until makeWebViewThread has run, since 0 is no thread's id.
bool onWebViewThread() { return ::GetCurrentThreadId() == dispatcher().thread; }

void later(std::function<void()> task, unsigned delayMs) {
  Dispatcher& d = dispatcher();
  // The map has no lock and the timer belongs to the window's thread, so a delayed task from
  // elsewhere first hops over as an undelayed one. With a delay of 50, the 50 ms start when that
  // hop runs, not at this call.
  if (delayMs != 0 && !onWebViewThread()) {
    later([task = std::move(task), delayMs]() mutable { later(std::move(task), delayMs); });
    return;
  }
  // The task is queued before the message is posted; the other way round, the message could find
  // an empty queue and leave the task waiting for the next post.
  if (delayMs == 0) {
    {
      const std::lock_guard guard(d.lock);
      d.queued.push_back(std::move(task));
    }
    ::PostMessageW(d.window, kRunQueued, 0, 0);
    return;
  }
  const UINT_PTR id = d.nextTimer++;
  d.timed.emplace(id, std::move(task));
  ::SetTimer(d.window, id, delayMs, nullptr);
}

HRESULT wrongThread(std::string_view method) {
  recordFailure("called from another thread than the web view's", {{"method", method}});
  return RPC_E_WRONG_THREAD;
}

}  // namespace standin
