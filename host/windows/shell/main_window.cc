/*
 * Creates the top-level window, routes its messages and carries out the shell operations the core
 * calls. CreateWindowExW passes the object to procedure, which stores it with the window and sends
 * later messages to handle. There, keys and menu entries become commands, while size and focus go
 * on to the web view once attach has supplied it. Events, dialogs and the recent-documents entry
 * go through queue_, whose work runs on kRunMessage, so that they happen on the window's thread.
 */
#include "main_window.h"

#include "default_browser.h"
#include "desktop_documents.h"
#include "message_box.h"
#include "open_file_dialog.h"
#include "support/utf16.h"
#include "system_message.h"
#include "text_editor.h"
#include "title_bar.h"
#include "web_view_host.h"
#include "window_size.h"
#include "window_trace.h"

namespace morvel::win {
namespace {

constexpr wchar_t kWindowClass[] = L"MorvelMarkdownWindow";
// The icon group of the executable's resources.
constexpr int kIconResource = 3;

// A class name can be registered only once per process, so later calls return early. The flag is
// set after success alone, which lets a failed registration be tried again.
Status registerWindowClass(HINSTANCE instance, WNDPROC procedure) {
  static bool registered = false;
  if (registered) return {};
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // Never another colour before the page paints.
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kWindowClass;
  if (::RegisterClassExW(&windowClass) == 0) {
    return Error{"cannot register the window class: " +
                 morvel::windows::systemMessage(::GetLastError())};
  }
  registered = true;
  return {};
}

// Where the resources lack it, the class's icon stays.
void setIcon(HWND window, HINSTANCE instance) {
  // Each size is loaded separately at the system's own metric, so that each comes from the best
  // match in the icon group.
  const std::pair<WPARAM, int> sizes[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
  for (const auto& [which, metric] : sizes) {
    const int side = ::GetSystemMetrics(metric);
    HANDLE icon = ::LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, side, side,
                               LR_DEFAULTCOLOR);
    if (icon != nullptr) ::SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
  traceWindow("icon: big %d small %d", ::SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0 ? 1 : 0,
              ::SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0 ? 1 : 0);
}

// The mouse's back and forward buttons and the keyboard's browser keys,
// which lead to another document: -1 back, 1 forward, 0 for other commands.
int historyStepOf(int command) {
  if (command == APPCOMMAND_BROWSER_BACKWARD) return -1;
  if (command == APPCOMMAND_BROWSER_FORWARD) return 1;
  return 0;
}

}  // namespace

MainWindow::MainWindow(const ApplicationSettings& settings) {
  // Without a menu, shortcuts_ stays null and handle() skips it.
  if (settings.menu != nullptr) shortcuts_ = std::make_unique<ShortcutKeys>(*settings.menu);
}

Result<MainWindow*> MainWindow::create(const ApplicationSettings& settings) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  if (const Status registered = registerWindowClass(instance, &MainWindow::procedure);
      !registered.ok()) {
    return registered.error();
  }
  // Lives as long as the process, like the App that holds it: a watcher or a
  // page call still finishing while the process ends must not meet a
  // destroyed shell.
  auto* self = new MainWindow(settings);
  // menuCommands_ keeps pointers to the menu's items, so the menu must outlive the window.
  HMENU menu = settings.menu != nullptr ? self->menuCommands_.create(*settings.menu) : nullptr;
  HWND window = ::CreateWindowExW(0, kWindowClass, utf16::fromUtf8(settings.title).c_str(),
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, nullptr, menu, instance, self);
  if (window == nullptr) {
    return Error{"cannot create the window: " + morvel::windows::systemMessage(::GetLastError())};
  }
  // The queue and the reading keys need the window's handle, so they come after its creation.
  // Messages sent during CreateWindowExW find readingKeys_ still null, hence the check in
  // handle().
  self->queue_.attach(window);
  self->readingKeys_ = std::make_unique<ReadingKeys>(window);
  setIcon(window, instance);
  traceMenuBar(window);
  applyTitleBarTheme(window);
  sizeAndCentre(window, {settings.width, settings.height});
  return self;
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // lpCreateParams is the last argument of CreateWindowExW. window_ must be set here, as handle()
  // uses it for messages that arrive before CreateWindowExW returns.
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<MainWindow*>(
        reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    created->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // A top-level window can get messages such as WM_GETMINMAXINFO before WM_NCCREATE, when no
  // object is stored yet.
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WindowQueue::kRunMessage:
      queue_.runQueued();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // The menu's shortcuts come first, so they win over a reading key with the same combination.
      // A key that neither takes must reach DefWindowProcW, which turns Alt+F4, for one, into a
      // close.
      if (shortcuts_ && shortcuts_->keyDown(wParam, lParam)) return 0;
      if (message == WM_KEYDOWN && readingKeys_ && readingKeys_->keyDown(wParam, lParam, host_)) {
        return 0;
      }
      break;
    case WM_APPCOMMAND:
      // Only a non-zero step is taken: the back button sends the page the payload [-1], while a
      // volume key falls through to the default handling.
      if (const int step = historyStepOf(GET_APPCOMMAND_LPARAM(lParam))) {
        emitEvent("goThroughHistory", nlohmann::json::array({step}));
        return TRUE;
      }
      break;
    case WM_COMMAND:
      // A menu's entry: the high word is 0 (1 would be an accelerator's).
      if (HIWORD(wParam) == 0 && menuCommands_.run(LOWORD(wParam))) return 0;
      break;
    case WM_SIZE:
      fitWebView();
      break;
    case WM_SETFOCUS:
      // The top-level window passes the focus on, so that typing reaches the page.
      if (host_ != nullptr) host_->focus();
      return 0;
    case WM_DPICHANGED: {
      // The system suggests a rectangle already scaled for the new DPI. The resulting WM_SIZE
      // refits the web view.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_ACTIVATE:
      applyTitleBarTheme(window_);
      break;
    case WM_SETTINGCHANGE:
      if (announcesThemeChange(lParam)) applyTitleBarTheme(window_);
      break;
    case WM_CLOSE:
      // Quits at once; the window goes after the loop has ended.
      quit();
      // Not a break: DefWindowProcW would destroy the window while the loop still runs.
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::attach(WebViewHost* host) {
  host_ = host;
  fitWebView();
}

void MainWindow::fitWebView() {
  if (host_ == nullptr) return;
  RECT client{};
  ::GetClientRect(window_, &client);
  host_->resize(client);
}

void MainWindow::showOnce() {
  // Both a completed navigation and an ended renderer lead here; a later call must not bring the
  // window to the front again.
  if (shown_) return;
  shown_ = true;
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::SetForegroundWindow(window_);
  fitWebView();
}

// The quit message goes to the calling thread's queue, so call this on the window's thread; the
// console signal's handler gets there through runOnWindowThread.
void MainWindow::quit() { ::PostQuitMessage(0); }

HWND MainWindow::dialogOwner() const { return ::IsWindowVisible(window_) ? window_ : nullptr; }

void MainWindow::emitEvent(std::string_view name, nlohmann::json payload) {
  // The work may run after the caller has returned, so it owns copies of the name and the payload.
  // host_ is read when the work runs, and the event is dropped if no web view is attached by then.
  runOnWindowThread([this, name = std::string(name), payload = std::move(payload)] {
    if (host_ != nullptr) host_->emitEvent(name, payload);
  });
}

Result<std::string> MainWindow::showMessageDialog(const MessageDialogOptions& options) {
  // The options are captured by reference: this relies on call() not returning before the box is
  // closed and its answer is there.
  return queue_.call([&] { return showMessageBox(dialogOwner(), options); });
}

Result<std::string> MainWindow::showOpenFileDialog(const OpenFileDialogOptions& options) {
  return queue_.call([&] { return win::showOpenFileDialog(dialogOwner(), options); });
}

void MainWindow::openUrl(std::string_view address) { openInDefaultBrowser(address); }

Status MainWindow::openInTextEditor(const std::string& path) { return startNotepad(path); }

Status MainWindow::openWithDefaultApplication(const std::string& path) {
  return queue_.call([&] { return openWithAssociatedApplication(path); });
}

void MainWindow::runOnWindowThread(std::function<void()> work) { queue_.run(std::move(work)); }

void MainWindow::addToRecentDocuments(const std::string& path) {
  runOnWindowThread([path] { addToRecentDocumentList(path); });
}

}  // namespace morvel::win
