/*
 * Finds the default application for plain text and launches it with the path turned into a file
 * URI. Each early return gives back what was acquired up to there.
 */
#include "text_editor.h"

#include <fcntl.h>
#include <gio/gdesktopappinfo.h>
#include <gtk/gtk.h>
#include <unistd.h>

namespace morvel::gtk {

Status startTextEditor(const std::string& path) {
  // c_str() below would end the path at the NUL and so name another file.
  if (path.find('\0') != std::string::npos) return Error{"the path holds a NUL character"};
  GAppInfo* editor = g_app_info_get_default_for_type("text/plain", FALSE);
  if (!editor) return Error{"no application is set to open text files (text/plain)"};
  if (!G_IS_DESKTOP_APP_INFO(editor)) {
    g_object_unref(editor);
    return Error{"the text editor is not a desktop application"};
  }

  // One descriptor serves as all three standard streams, hence read and write.
  const int nullDevice = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nullDevice < 0) {
    g_object_unref(editor);
    return Error{"cannot open /dev/null"};
  }
  GFile* file = g_file_new_for_path(path.c_str());
  gchar* uri = g_file_get_uri(file);
  GList* uris = g_list_append(nullptr, uri);
  // Lets the editor's window take the focus (startup notification).
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(gdk_display_get_default());
  GError* error = nullptr;
  // Without DO_NOT_REAP_CHILD the editor is started through an intermediate
  // process and never becomes our child: nothing waits for it.
  const gboolean started = g_desktop_app_info_launch_uris_as_manager_with_fds(
      G_DESKTOP_APP_INFO(editor), uris, G_APP_LAUNCH_CONTEXT(context), G_SPAWN_SEARCH_PATH, nullptr,
      nullptr, nullptr, nullptr, nullDevice, nullDevice, nullDevice, &error);
  g_object_unref(context);
  // Frees the list's cells only; the string in it is freed on its own.
  g_list_free(uris);
  g_free(uri);
  g_object_unref(file);
  ::close(nullDevice);
  g_object_unref(editor);
  if (started) return {};
  // Copies the message before the GError that owns it is freed.
  Error failed{error->message};
  g_error_free(error);
  return failed;
}

}  // namespace morvel::gtk
