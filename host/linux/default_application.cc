/*
 * Finds a path's content type through GIO, turns away types that would run, and launches the
 * default application with that one file. A step that fails ends the call with an Error, and every
 * exit first releases the GFile made at the start.
 */
#include "default_application.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <string>

namespace morvel::gtk {
namespace {

// The core has already refused these by mode, name and first bytes; the
// desktop's own view of the content catches what those miss.
bool isRunnableType(const char* type) {
  for (const char* runnable :
       {"application/x-executable", "application/x-sharedlib", "application/x-desktop",
        "application/x-shellscript", "application/x-msdownload", "application/x-ms-dos-executable",
        "application/x-pie-executable", "application/vnd.appimage"}) {
    // This also matches a type that the MIME database derives from a listed one, not just an equal
    // name.
    if (g_content_type_is_a(type, runnable)) return true;
  }
  return false;
}

// Returns "" in two cases: the query failed and `error` is set, or GIO gave no type and `error`
// stays null. The caller must handle both.
std::string contentTypeOf(GFile* file, GError** error) {
  GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                      G_FILE_QUERY_INFO_NONE, nullptr, error);
  if (!info) return {};
  const char* type = g_file_info_get_content_type(info);
  // The type string belongs to `info`, so it is copied before the release.
  std::string found = type ? type : "";
  g_object_unref(info);
  return found;
}

}  // namespace

Status openWithDesktopApplication(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  const std::string type = contentTypeOf(file, &error);
  if (type.empty()) {
    Error failed{error ? error->message : "the content type is unknown"};
    if (error) g_error_free(error);
    g_object_unref(file);
    return failed;
  }
  if (isRunnableType(type.c_str())) {
    g_object_unref(file);
    return Error{"a program, script or desktop entry (" + type + ")"};
  }
  GAppInfo* application = g_app_info_get_default_for_type(type.c_str(), FALSE);
  if (!application) {
    g_object_unref(file);
    return Error{"no application is set to open " + type};
  }
  GList* files = g_list_append(nullptr, file);
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(gdk_display_get_default());
  // `error` is still null here, as a call that sets it requires: a non-empty type means the query
  // succeeded.
  const gboolean started =
      g_app_info_launch(application, files, G_APP_LAUNCH_CONTEXT(context), &error);
  g_object_unref(context);
  // Frees the list node only; the file keeps its one reference until the release below.
  g_list_free(files);
  g_object_unref(application);
  g_object_unref(file);
  if (started) return {};
  Error failed{error->message};
  g_error_free(error);
  return failed;
}

}  // namespace morvel::gtk
