#include "recent_documents.h"

#include <gtk/gtk.h>

#include "glib_holders.h"
#include "product_info.h"

namespace morvel::gtk {

void addToRecentFiles(const std::string& path) {
  const GObjectRef<GFile> file(g_file_new_for_path(path.c_str()));
  gchar* uri = g_file_get_uri(file.get());
  gchar* exec = g_strconcat(product::kExecutable, " %u", nullptr);
  GtkRecentData data{};
  data.mime_type = const_cast<gchar*>("text/markdown");
  data.app_name = const_cast<gchar*>(product::kName);
  data.app_exec = exec;
  GtkRecentManager* manager = gtk_recent_manager_get_default();
  gtk_recent_manager_add_full(manager, uri, &data);
  // The manager writes its file a moment later; the process may end before
  // (it ends without shutting anything down), so it writes now.
  g_signal_emit_by_name(manager, "changed");
  g_free(exec);
  g_free(uri);
}

}  // namespace morvel::gtk
