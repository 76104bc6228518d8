#include "text_editor.h"

#include <fcntl.h>
#include <gio/gdesktopappinfo.h>
#include <gtk/gtk.h>

#include "glib_holders.h"
#include "support/unique_fd.h"

namespace morvel::gtk {

Status startTextEditor(const std::string& path) {
  if (path.find('\0') != std::string::npos) return Error{"the path holds a NUL character"};
  const GObjectRef<GAppInfo> editor(g_app_info_get_default_for_type("text/plain", FALSE));
  if (!editor) return Error{"no application is set to open text files (text/plain)"};
  if (!G_IS_DESKTOP_APP_INFO(editor.get())) {
    return Error{"the text editor is not a desktop application"};
  }

  const UniqueFd nullDevice(::open("/dev/null", O_RDWR | O_CLOEXEC));
  if (nullDevice.get() < 0) return Error{"cannot open /dev/null"};
  const GObjectRef<GFile> file(g_file_new_for_path(path.c_str()));
  gchar* uri = g_file_get_uri(file.get());
  GList* uris = g_list_append(nullptr, uri);
  // Lets the editor's window take the focus (startup notification).
  const GObjectRef<GdkAppLaunchContext> context(
      gdk_display_get_app_launch_context(gdk_display_get_default()));
  OwnedError error;
  // Without DO_NOT_REAP_CHILD the editor is started through an intermediate
  // process and never becomes our child: nothing waits for it.
  const gboolean started = g_desktop_app_info_launch_uris_as_manager_with_fds(
      G_DESKTOP_APP_INFO(editor.get()), uris, G_APP_LAUNCH_CONTEXT(context.get()),
      G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, nullDevice.get(), nullDevice.get(),
      nullDevice.get(), error.out());
  g_list_free(uris);
  g_free(uri);
  if (started) return {};
  return Error{error.message()};
}

}  // namespace morvel::gtk
