/*
 * Prints the view in two steps: a script first asks the page whether it is ready, and its
 * completion callback then starts the print operation. The script's promise resolves at once
 * unless a listener cancels the event, in which case that listener must call the function in
 * `detail`. The operation goes either through the print dialog or straight to a file, and lives
 * until it reports that it has finished.
 */
#include "page_printing.h"

#include <cstdio>

#include "glib_holders.h"

namespace morvel::gtk {
namespace {

// Resolves once the page lets the print go on: at once when no page listens.
constexpr const char* kAskThePage = R"(
  return await new Promise((ready) => {
    if (dispatchEvent(new CustomEvent("morvel:print", { cancelable: true, detail: ready })))
      ready();
  });)";

// Hands the caller's reference to the operation itself. WebKit emits "finished" after a failure
// too, so this one handler covers both outcomes.
void releaseWhenFinished(WebKitPrintOperation* operation) {
  g_signal_connect(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation* finished, gpointer) {
                     g_object_unref(finished);
                   }),
                   nullptr);
}

}  // namespace

PagePrinting::PagePrinting(GtkWindow* window, WebKitWebView* view, bool automated)
    : window_(window), view_(view) {
  // Outside automation the variable is not even read, so it cannot bypass the dialog.
  const char* file = automated ? g_getenv("MORVEL_PRINT_TO_FILE") : nullptr;
  if (file != nullptr) outputFile_ = file;
}

void PagePrinting::print() {
  if (busy_) return;
  busy_ = true;
  // The -1 says the script is null-terminated; it is no time limit, so a page that holds the print
  // can do so indefinitely. The null world name runs the script among the page's own, whose
  // listeners can then call `ready`.
  webkit_web_view_call_async_javascript_function(view_, kAskThePage, -1, nullptr, nullptr, nullptr,
                                                 nullptr, onPageReady, this);
}

void PagePrinting::onPageReady(GObject* view, GAsyncResult* result, gpointer data) {
  OwnedError error;
  // The value carries nothing of use, but it is owned here and has to be released. On failure the
  // result is null.
  if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
          WEBKIT_WEB_VIEW(view), result, error.out())) {
    g_object_unref(value);
  }
  // A page that failed to answer is printed as it stands.
  auto* self = static_cast<PagePrinting*>(data);
  self->printReadyPage();
  // Cleared only now, so presses during the page's wait or the modal dialog start no second print.
  self->busy_ = false;
}

void PagePrinting::printReadyPage() {
  WebKitPrintOperation* operation = webkit_print_operation_new(view_);
  if (!outputFile_.empty()) {
    printToFile(operation);
    return;
  }
  // The dialog is modal; a print the user started goes on after it closes.
  if (webkit_print_operation_run_dialog(operation, window_) ==
      WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
    releaseWhenFinished(operation);
  } else {
    // A cancelled dialog starts no print, so no "finished" would come to release the operation.
    g_object_unref(operation);
  }
}

void PagePrinting::printToFile(WebKitPrintOperation* operation) const {
  const GObjectRef<GtkPrintSettings> settings(gtk_print_settings_new());
  gtk_print_settings_set_printer(settings.get(), "Print to File");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  // g_filename_to_uri accepts only absolute paths and returns null for others, so the variable has
  // to hold an absolute path.
  gchar* uri = g_filename_to_uri(outputFile_.c_str(), nullptr, nullptr);
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  webkit_print_operation_set_print_settings(operation, settings.get());
  g_signal_connect(operation, "failed",
                   G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer) {
                     std::printf("print failed: %s\n", error->message);
                     std::fflush(stdout);
                   }),
                   nullptr);
  g_signal_connect(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer path) {
                     std::printf("printed: %s\n", static_cast<const char*>(path));
                     std::fflush(stdout);
                   }),
                   const_cast<char*>(outputFile_.c_str()));
  // Connected before the print starts, because the call below returns while the operation is still
  // running.
  releaseWhenFinished(operation);
  webkit_print_operation_print(operation);
}

}  // namespace morvel::gtk
