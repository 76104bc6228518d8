// Reads back, from another process, what the shell put on screen: the main
// window's outer rectangle, visibility and title, and the message
// boxes with their captions, texts, buttons and owners. Prints one JSON
// object. Per-monitor DPI aware, so that it sees physical pixels.
//
//   window_probe window   {"found", "visible", "rect": [l, t, r, b], "title", "workArea",
//                          "dpi", "style", "exStyle"}; not the menu bar and the icons,
//                          which Wine keeps in the window's own process
//   window_probe boxes    {"boxes": [{"caption", "text", "buttons", "ownedByWindow",
//                          "topmost", "icon", "choices"}]}: dialogs, the open dialog too,
//                          whose drop-down lists are its "choices" [{"items", "selected"}]
//   window_probe windows  {"windows": [{"class", "title"}]}: the visible top-level ones
//   window_probe high-contrast on|off   switches high contrast, as the system's settings do
//   window_probe close    posts WM_CLOSE to the main window, as its close box does
//   window_probe app-command back|forward   the browser keys' WM_APPCOMMAND, which the
//                          mouse's side buttons also give
//   window_probe announce-theme   broadcasts WM_SETTINGCHANGE "ImmersiveColorSet", as
//                          the system does when the user switches the app theme
#include <windows.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "support/utf16.h"

namespace {

using morvel::utf16::toUtf8;
using nlohmann::json;

constexpr wchar_t kMainWindowClass[] = L"MorvelMarkdownWindow";

std::string textOf(HWND window) {
  wchar_t text[4096] = {};
  ::GetWindowTextW(window, text, 4096);
  return toUtf8(text);
}

std::string classOf(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return toUtf8(name);
}

json rectJson(const RECT& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

json window() {
  HWND main = ::FindWindowW(kMainWindowClass, nullptr);
  if (main == nullptr) return {{"found", false}};
  RECT outer{};
  ::GetWindowRect(main, &outer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ::GetMonitorInfoW(::MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor);
  return {{"found", true},
          {"visible", ::IsWindowVisible(main) != FALSE},
          {"rect", rectJson(outer)},
          {"title", textOf(main)},
          {"workArea", rectJson(monitor.rcWork)},
          {"dpi", ::GetDpiForWindow(main)},
          {"style", ::GetWindowLongW(main, GWL_STYLE)},

          {"exStyle", ::GetWindowLongW(main, GWL_EXSTYLE)}};
}

BOOL CALLBACK collectButton(HWND child, LPARAM list) {
  if (classOf(child) == "Button") reinterpret_cast<json*>(list)->push_back(textOf(child));
  return TRUE;
}

// Whether a message box shows an icon: a visible icon control that holds one.
BOOL CALLBACK findIcon(HWND child, LPARAM found) {
  const LONG style = ::GetWindowLongW(child, GWL_STYLE);
  if (classOf(child) == "Static" && (style & SS_TYPEMASK) == SS_ICON && ::IsWindowVisible(child) &&
      ::SendMessageW(child, STM_GETICON, 0, 0) != 0) {
    *reinterpret_cast<bool*>(found) = true;
  }
  return TRUE;
}

bool hasIcon(HWND box) {
  bool found = false;
  ::EnumChildWindows(box, findIcon, reinterpret_cast<LPARAM>(&found));
  return found;
}

BOOL CALLBACK collectChoices(HWND child, LPARAM list) {
  if (classOf(child) != "ComboBox" || !::IsWindowVisible(child)) return TRUE;
  json items = json::array();
  const LRESULT count = ::SendMessageW(child, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t item[512] = {};
    if (::SendMessageW(child, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 512) {
      ::SendMessageW(child, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
    }
    items.push_back(toUtf8(item));
  }
  reinterpret_cast<json*>(list)->push_back(
      {{"items", items}, {"selected", ::SendMessageW(child, CB_GETCURSEL, 0, 0)}});
  return TRUE;
}

BOOL CALLBACK collectBox(HWND window, LPARAM list) {
  if (!::IsWindowVisible(window) || classOf(window) != "#32770") return TRUE;
  wchar_t text[4096] = {};
  ::GetDlgItemTextW(window, 0xFFFF, text, 4096);
  json buttons = json::array();
  ::EnumChildWindows(window, collectButton, reinterpret_cast<LPARAM>(&buttons));
  HWND owner = ::GetWindow(window, GW_OWNER);
  json choices = json::array();
  ::EnumChildWindows(window, collectChoices, reinterpret_cast<LPARAM>(&choices));
  reinterpret_cast<json*>(list)->push_back(
      {{"caption", textOf(window)},
       {"text", toUtf8(text)},
       {"buttons", buttons},
       {"ownedByWindow", owner != nullptr && classOf(owner) == "MorvelMarkdownWindow"},
       {"topmost", (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0},
       {"icon", hasIcon(window)},
       {"choices", choices}});
  return TRUE;
}

BOOL CALLBACK collectWindow(HWND window, LPARAM list) {
  if (::IsWindowVisible(window)) {
    reinterpret_cast<json*>(list)->push_back(
        {{"class", classOf(window)}, {"title", textOf(window)}});
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const std::wstring_view command = argc > 1 ? argv[1] : L"";
  json answer;
  if (command == L"window") {
    answer = window();
  } else if (command == L"boxes") {
    json boxes = json::array();
    ::EnumWindows(collectBox, reinterpret_cast<LPARAM>(&boxes));
    answer = {{"boxes", boxes}};
  } else if (command == L"windows") {
    json windows = json::array();
    ::EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&windows));
    answer = {{"windows", windows}};
  } else if (command == L"high-contrast" && argc > 2) {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    contrast.dwFlags = std::wstring_view(argv[2]) == L"on" ? HCF_HIGHCONTRASTON : 0;
    const BOOL set = ::SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(contrast), &contrast,
                                             SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    HIGHCONTRASTW read{};
    read.cbSize = sizeof(read);
    ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(read), &read, 0);
    answer = {{"set", set != FALSE}, {"on", (read.dwFlags & HCF_HIGHCONTRASTON) != 0}};
  } else if (command == L"close") {
    HWND main = ::FindWindowW(kMainWindowClass, nullptr);
    answer = {{"closed", main != nullptr && ::PostMessageW(main, WM_CLOSE, 0, 0) != FALSE}};
  } else if (command == L"app-command" && argc > 2) {
    HWND main = ::FindWindowW(kMainWindowClass, nullptr);
    const short which = std::wstring_view(argv[2]) == L"back" ? APPCOMMAND_BROWSER_BACKWARD
                                                              : APPCOMMAND_BROWSER_FORWARD;
    const LRESULT handled =
        ::SendMessageW(main, WM_APPCOMMAND, reinterpret_cast<WPARAM>(main), MAKELPARAM(0, which));
    answer = {{"handled", handled != 0}};
  } else if (command == L"announce-theme") {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                          reinterpret_cast<LPARAM>(L"ImmersiveColorSet"), SMTO_ABORTIFHUNG, 5000,
                          &result);
    answer = {{"announced", true}};
  } else {
    std::fputs(
        "usage: window_probe window|boxes|windows|close|high-contrast|app-command|announce-theme\n",
        stderr);
    return 2;
  }
  std::fputs((answer.dump() + "\n").c_str(), stdout);
  return 0;
}
