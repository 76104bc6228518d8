// The web view's thread. WebView2 calls its completion handlers and raises
// its events later, from the message loop of the thread that created the
// environment, never from inside the call that caused them; the stand-in
// does the same through a message-only window of its own on that thread.
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

namespace standin {

// Made on the first call, on the calling thread, which becomes the web view's thread.
void makeWebViewThread();
bool onWebViewThread();

// Runs `task` from the web view thread's message loop, after `delayMs`.
// Callable from any thread.
void later(std::function<void()> task, unsigned delayMs = 0);

// WebView2 objects may be used only on the thread that made them: any other
// answers RPC_E_WRONG_THREAD, and the stand-in records which method was called.
HRESULT wrongThread(std::string_view method);
#define STANDIN_ON_WEB_VIEW_THREAD(method) \
  if (!::standin::onWebViewThread()) return ::standin::wrongThread(method)

}  // namespace standin
