/*
 * Builds a native open dialog from the options, runs it, and turns the response into a path, an
 * empty string or an error. The settings are checked before any GTK object exists. The OpenDialog,
 * which knows how to hide the dialog, lives only while the dialog runs.
 */
#include "file_dialog.h"

#include "glib_holders.h"
#include "menu/file_filter_globs.h"
#include "open_dialogs.h"

namespace morvel::gtk {
namespace {

// GTK reads these texts as C strings, so a NUL would silently cut one short: "*.md", NUL, "*.txt"
// would end at "*.md".
bool holdsNul(const OpenFileDialogOptions& options) {
  if (options.title.find('\0') != std::string::npos) return true;
  for (const FileFilter& filter : options.filters) {
    if (filter.displayName.find('\0') != std::string::npos ||
        filter.pattern.find('\0') != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

Result<std::string> runOpenFileDialog(GtkWindow* owner, const OpenFileDialogOptions& options) {
  if (holdsNul(options)) return Error{"the dialog's settings hold a NUL character"};

  // A native dialog is a plain GObject and not a widget, so dropping this reference is what frees
  // it.
  const GObjectRef<GtkFileChooserNative> owned(gtk_file_chooser_native_new(
      options.title.c_str(), owner, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr));
  GtkFileChooserNative* dialog = owned.get();
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, FALSE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (!options.startFolder.empty()) {
    // A document named by a relative path has a relative folder.
    gchar* folder = g_canonicalize_filename(options.startFolder.c_str(), nullptr);
    gtk_file_chooser_set_current_folder(chooser, folder);
    g_free(folder);
  }
  for (const FileFilter& entry : options.filters) {
    // The new filter's reference is floating and the chooser takes it over, so nothing is freed
    // here.
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, entry.displayName.c_str());
    for (const std::string& glob : filterGlobs(entry.pattern)) {
      gtk_file_filter_add_pattern(filter, glob.c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);  // the first one added is selected
  }

  gint response;
  {
    const OpenDialog open([dialog] { gtk_native_dialog_hide(GTK_NATIVE_DIALOG(dialog)); });
    response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog));
  }
  // Any response other than accept, including the dialog being hidden from elsewhere, leaves this
  // empty string.
  Result<std::string> chosen = std::string();
  if (response == GTK_RESPONSE_ACCEPT) {
    gchar* path = gtk_file_chooser_get_filename(chooser);
    if (path) {
      chosen = std::string(path);
    } else {
      chosen = Error{"the chosen file has no local path"};
    }
    g_free(path);
  }
  return chosen;
}

}  // namespace morvel::gtk
