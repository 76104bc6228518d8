/*
 * Sets the process-wide names and default icon that GTK gives to windows, in two steps around
 * GTK's start.
 */
#include "desktop_identity.h"

#include <gtk/gtk.h>

#include <string>

#include "executable_location.h"
#include "product_info.h"

namespace morvel::gtk {

void nameProgramForDesktop() { g_set_prgname(product::kAppId); }

void identifyWindowsToDesktop() {
  gdk_set_program_class(product::kWindowClass);
  const std::string executable = executablePath();
  if (!executable.empty()) {
    gchar* folder = g_path_get_dirname(executable.c_str());
    GtkIconTheme* theme = gtk_icon_theme_get_default();
    for (const char* icons : {"share/icons", "../share/icons"}) {
      // For /opt/app/bin/viewer the candidates are /opt/app/bin/share/icons and
      // /opt/app/bin/../share/icons. Appended paths are searched last, so an icon in the earlier
      // theme folders wins.
      gchar* candidate = g_build_filename(folder, icons, nullptr);
      if (g_file_test(candidate, G_FILE_TEST_IS_DIR))
        gtk_icon_theme_append_search_path(theme, candidate);
      g_free(candidate);
    }
    g_free(folder);
  }
  gtk_window_set_default_icon_name(product::kAppId);
}

}  // namespace morvel::gtk
