/*
 * Opens a file with the desktop's default application for its content type. The type is queried
 * first, and a refusal of that type ends the attempt before an application is looked up or
 * started. Failures come back as an Error with their text.
 */
#include "default_application.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <string>

#include "glib_holders.h"
#include "navigation/runnable_types.h"

namespace morvel::gtk {
namespace {

// Shared MIME info's view of content types.
class GioContentTypes final : public links::ContentTypeHierarchy {
 public:
  bool isA(const std::string& type, const std::string& ancestor) const override {
    return g_content_type_is_a(type.c_str(), ancestor.c_str());
  }
};

std::string contentTypeOf(GFile* file, GError** error) {
  const GObjectRef<GFileInfo> info(g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                     G_FILE_QUERY_INFO_NONE, nullptr, error));
  if (!info) return {};
  const char* type = g_file_info_get_content_type(info.get());
  return type ? type : "";
}

}  // namespace

Status openWithDesktopApplication(const std::string& path) {
  const GObjectRef<GFile> file(g_file_new_for_path(path.c_str()));
  OwnedError error;
  const std::string type = contentTypeOf(file.get(), error.out());
  // Two cases give an empty type: the query failed and filled `error`, or it succeeded without a
  // type, leaving `error` unset, so the fixed text is used.
  if (type.empty()) return Error{error ? error.message() : "the content type is unknown"};
  if (std::optional<std::string> refusal = links::refusalOfContentType(type, GioContentTypes())) {
    return Error{std::move(*refusal)};
  }
  // FALSE also accepts applications that cannot take URIs.
  const GObjectRef<GAppInfo> application(g_app_info_get_default_for_type(type.c_str(), FALSE));
  if (!application) return Error{"no application is set to open " + type};
  GList* files = g_list_append(nullptr, file.get());
  const GObjectRef<GdkAppLaunchContext> context(
      gdk_display_get_app_launch_context(gdk_display_get_default()));
  const gboolean started =
      g_app_info_launch(application.get(), files, G_APP_LAUNCH_CONTEXT(context.get()), error.out());
  // Frees only the list's links; the file in it stays owned by `file`.
  g_list_free(files);
  if (started) return {};
  return Error{error.message()};
}

}  // namespace morvel::gtk
