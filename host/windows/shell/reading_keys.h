// The window's reading keys beside the menu's shortcuts: Ctrl+plus, Ctrl+minus
// and Ctrl+0 zoom the page, Ctrl+P prints it, Ctrl+W and Ctrl+Q close the
// window. The web view reports them as accelerator keys, so they work from
// the page too.
#pragma once

#include <windows.h>

namespace morvel::win {

class WebViewHost;

class ReadingKeys {
 public:
  explicit ReadingKeys(HWND window) : window_(window) {}

  // For WM_KEYDOWN: does the key's command and answers true, or answers
  // false for the window's default handling. Without a web view only the
  // closing keys work.
  bool keyDown(WPARAM virtualKey, LPARAM flags, WebViewHost* host) const;

 private:
  HWND window_;
};

}  // namespace morvel::win
