/*
 * Builds the program's GTK window around one WebKit view and links the page, the desktop and the
 * core. The constructor wires the widgets and key handlers but leaves the window hidden;
 * loadStartPage starts the first load, and the end of that load or of the web process brings the
 * window up. Signals reach handlers that get the MainWindow as user data and answer WebKit
 * directly or send the page an event through the bridge. Dialogs and application launches
 * requested by the core run on the window thread and hand their result back to the caller.
 */
#include "main_window.h"

#include <cstdio>

#include "default_application.h"
#include "default_browser.h"
#include "file_dialog.h"
#include "history_buttons.h"
#include "main_loop.h"
#include "menu_bar.h"
#include "message_dialog.h"
#include "navigation/app_origin.h"
#include "navigation/navigation_policy.h"
#include "open_dialogs.h"
#include "page_end.h"
#include "product_info.h"
#include "recent_documents.h"
#include "text_editor.h"
#include "window_call.h"
#include "window_thread.h"

namespace morvel::gtk {
namespace {

// Tells navigations made through a link or form from the others, such as reloads, history moves
// and loads the host starts. onDecidePolicy judges the first kind against the address now shown
// and the second by its target alone.
bool isLinkOrForm(WebKitNavigationAction* action) {
  switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
      return true;
    default:
      return false;
  }
}

}  // namespace

// settings.bridge is dereferenced unchecked, so it must be set; the page recovery may be null and
// the menu absent. The menu entries keep pointers into the menu model, so that model has to
// outlive this window's widgets.
MainWindow::MainWindow(const ApplicationSettings& settings, WebKitWebContext* context,
                       std::string_view relayScript, bool automated)
    : bridge_(*settings.bridge, relayScript), recovery_(settings.pageRecovery) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // GTK holds a reference of its own to a toplevel and drops it in gtk_widget_destroy. This second
  // one keeps window_ a valid object until the destructor releases it.
  g_object_ref_sink(window_);
  gtk_window_set_title(GTK_WINDOW(window_), settings.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), settings.width, settings.height);
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  // Closing quits the loop; the window is destroyed after the loop ends.
  g_signal_connect(window_, "delete-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                     static_cast<MainWindow*>(self)->quit();
                     // TRUE stops GTK's default answer to a close, which would destroy the window
                     // at once while the members still point to it.
                     return TRUE;
                   }),
                   this);

  layout_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window_), layout_);

  // These three properties can be set only while the view is being constructed, hence g_object_new
  // rather than setters afterwards.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                       "user-content-manager", bridge_.contentManager(),
                                       "is-controlled-by-automation", automated, nullptr));
  bridge_.attach(view_);
  configureView(automated);
  // Packed from the end and expanding, the view fills what the bars leave. The menu bar and then
  // the find bar are packed from the start, so they sit above it in that order although they are
  // added later.
  gtk_box_pack_end(GTK_BOX(layout_), GTK_WIDGET(view_), TRUE, TRUE, 0);
  declinedKeys_ = std::make_unique<DeclinedKeyReturns>(GTK_WINDOW(window_), view_);
  // Without a menu there is neither a bar nor a ShortcutKeys: shortcuts_ stays null, and the list
  // given to the key router below then holds a null entry.
  if (settings.menu) {
    gtk_box_pack_start(GTK_BOX(layout_), createMenuBar(*settings.menu), FALSE, FALSE, 0);
    shortcuts_ = std::make_unique<ShortcutKeys>(*settings.menu, GTK_WINDOW(window_), view_);
  }
  // Has to exist before readingKeys_ is made, which is given a reference to it.
  findBar_ = std::make_unique<FindBar>(view_);
  gtk_box_pack_start(GTK_BOX(layout_), findBar_->widget(), FALSE, FALSE, 0);
  printing_ = std::make_unique<PagePrinting>(GTK_WINDOW(window_), view_, automated);
  readingKeys_ = std::make_unique<ReadingKeyHandler>(GTK_WINDOW(window_), view_, *findBar_,
                                                     [this] { printing_->print(); });
  // The window's key presses go first to the returns of presses the page
  // declined, which belong to the view whatever has the focus now; then to
  // the menu's shortcuts; then to the reading keys. Whatever none of them
  // stops goes on to the focused widget.
  keys_ = std::make_unique<WindowKeyRouter>(
      GTK_WINDOW(window_),
      std::vector<WindowKeyHandler*>{declinedKeys_.get(), shortcuts_.get(), readingKeys_.get()});
  // Shows the contents only. The window itself stays hidden until showOnce, so no empty frame
  // appears while the start page loads.
  gtk_widget_show_all(layout_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

MainWindow::~MainWindow() {
  // This body runs before the members are destroyed, so the widgets are torn down while the bridge
  // and the key handlers still exist.
  gtk_widget_destroy(window_);
  g_object_unref(window_);
}

void MainWindow::configureView(bool automated) {
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  webkit_settings_set_user_agent_with_application_details(settings, product::kName,
                                                          product::kVersion);
  // Tests read the page's console labels on standard output.
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, automated);
  // A document needs no compositor: drawing it directly shows it sooner and
  // keeps neither GL buffers nor a compositing thread, which without a GPU
  // would run in software anyway.
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  const GdkRGBA white{1.0, 1.0, 1.0, 1.0};
  webkit_web_view_set_background_color(view_, &white);

  g_signal_connect(view_, "context-menu",
                   G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                  WebKitHitTestResult*, gpointer) -> gboolean { return TRUE; }),
                   nullptr);
  g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
  // "event" comes before the web view's own button handling, which would
  // take the side buttons for itself.
  g_signal_connect(view_, "event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer self) -> gboolean {
                     // A step of 0 means the event is no history button, and FALSE passes it on to
                     // the view. Any other step goes to the page as a one-element array, for
                     // example [1], and TRUE keeps the view from handling the button too.
                     const int step = historyStepOfButton(event);
                     if (step == 0) return FALSE;
                     static_cast<MainWindow*>(self)->emitEvent("goThroughHistory",
                                                               nlohmann::json::array({step}));
                     return TRUE;
                   }),
                   this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
  // window.open gets no window of ours.
  g_signal_connect(view_, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* {
                     return nullptr;
                   }),
                   nullptr);
  // Only under automation does a page that closes itself or is closed by the driver end the
  // program; otherwise the signal has no handler here.
  if (automated) {
    g_signal_connect(view_, "close", G_CALLBACK(+[](WebKitWebView*, gpointer self) {
                       static_cast<MainWindow*>(self)->quit();
                     }),
                     this);
  }
}

void MainWindow::loadStartPage() { webkit_web_view_load_uri(view_, kStartAddress); }

void MainWindow::quit() {
  // A dialog's nested loop would keep the main loop from returning until the
  // user closed it.
  closeOpenDialogs();
  // Ends the gtk_main loop. A dialog runs in a loop of its own that this call does not reach,
  // which is why the dialogs are answered first. Call quit on the window thread.
  gtk_main_quit();
}

// Called after every finished load and every end of the web process, but it acts once: later
// reloads must not raise the window over whatever the user is doing.
void MainWindow::showOnce() {
  if (shown_) return;
  shown_ = true;
  gtk_window_present(GTK_WINDOW(window_));
}

void MainWindow::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // FINISHED follows a failed load too.
  if (event == WEBKIT_LOAD_FINISHED) static_cast<MainWindow*>(self)->showOnce();
}

void MainWindow::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                        gpointer data) {
  auto* self = static_cast<MainWindow*>(data);
  // If the web process ends before the first load finishes, this is what makes the window visible
  // at all; it comes before the early returns for that reason.
  self->showOnce();
  if (self->recovery_ == nullptr) return;
  // The policy decides from the kind of end and the time it happened. No value means the page is
  // left as it is; a value means the start page loads again, and its report, if there is one, is
  // shown in a box.
  std::optional<PageRestart> restart =
      self->recovery_->onPageEnded(pageEndOf(reason), PageRecoveryPolicy::Clock::now());
  if (!restart) return;
  webkit_web_view_load_uri(self->view_, kStartAddress);
  if (restart->report) {
    // Not from inside the signal: the box runs a loop of its own.
    queueOnMainLoop([self, report = std::move(*restart->report)]() mutable {
      self->recoveryBox_.show(self, std::move(report));
    });
  }
}

// Returning FALSE leaves the decision to WebKit's default handling, which lets the navigation
// proceed. Returning TRUE says it was settled here, so each such path first calls ignore on the
// decision.
gboolean MainWindow::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer data) {
  auto* self = static_cast<MainWindow*>(data);
  // A response decision is not a navigation decision, so the cast below would be wrong for it.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string_view uri = target ? target : "";

  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    if (decideNewWindow(uri) == NewWindowDecision::OpenInBrowser) self->openUrl(uri);
    // Ignored in either case: the address may open in the browser, but never in a new window here.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Null until the view has an address; the link policy then gets an empty string instead.
  const char* shown = webkit_web_view_get_uri(self->view_);
  if (isLinkOrForm(action)) {
    if (decideLinkNavigation(uri, shown ? shown : "") == NavigationDecision::Allow) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // The page follows its document's links itself; a file: address that
  // reaches here is a file dropped on the window.
  const DecidedNavigation decided = decideNavigation(uri);
  // Loads started by loadStartPage and by the recovery come through here as well, so
  // decideNavigation has to allow kStartAddress or the window would stay without its page.
  if (decided.decision == NavigationDecision::Allow) return FALSE;
  if (decided.decision == NavigationDecision::OpenDocument) {
    // The document's address goes to the page as an event, and the navigation itself is still
    // ignored below, so the page stays loaded and opens the document itself.
    self->emitEvent("openDocument", nlohmann::json::array({decided.document}));
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// The work may run after the caller has returned, so it owns a copy of the name, which arrives as
// a mere view, and takes over the payload.
void MainWindow::emitEvent(std::string_view name, nlohmann::json payload) {
  runOnWindowThread([this, name = std::string(name), payload = std::move(payload)] {
    bridge_.emit(name, payload);
  });
}

GtkWindow* MainWindow::dialogOwner() const {
  // Before the first showOnce the window is hidden, and a dialog then runs without an owner.
  return gtk_widget_get_visible(window_) ? GTK_WINDOW(window_) : nullptr;
}

Result<std::string> MainWindow::showMessageDialog(const MessageDialogOptions& options) {
  // Capturing by reference works because the call returns the dialog's result, so `options` is
  // still alive while the work runs.
  return callOnWindowThread([&] {
    Result<std::string> closed = runMessageDialog(dialogOwner(), options);
    // A key held down when the dialog opened may be released while the dialog has the focus, and
    // the window then never sees that release. The shortcuts are therefore reset after the dialog,
    // whatever it returned.
    if (shortcuts_) shortcuts_->releaseAll();
    return closed;
  });
}

Result<std::string> MainWindow::showOpenFileDialog(const OpenFileDialogOptions& options) {
  return callOnWindowThread([&] {
    Result<std::string> chosen = runOpenFileDialog(dialogOwner(), options);
    if (shortcuts_) shortcuts_->releaseAll();
    return chosen;
  });
}

// Runs on the calling thread, unlike the two launchers below.
void MainWindow::openUrl(std::string_view address) { openInDefaultBrowser(address); }

Status MainWindow::openInTextEditor(const std::string& path) {
  return callOnWindowThread([&] { return startTextEditor(path); });
}

Status MainWindow::openWithDefaultApplication(const std::string& path) {
  return callOnWindowThread([&] { return openWithDesktopApplication(path); });
}

void MainWindow::runOnWindowThread(std::function<void()> work) {
  // The qualifier is needed: without it the name would find this member function and recurse
  // without end.
  gtk::runOnWindowThread(std::move(work));
}

void MainWindow::addToRecentDocuments(const std::string& path) {
  // Copies the path, since the caller need not wait for the work.
  runOnWindowThread([path] { addToRecentFiles(path); });
}

}  // namespace morvel::gtk
