/*
 * Reads the link /proc/self/exe; a failed read gives null, which becomes "".
 */
#include "executable_location.h"

#include <glib.h>

namespace morvel::gtk {

std::string executablePath() {
  gchar* target = g_file_read_link("/proc/self/exe", nullptr);
  std::string path = target ? target : "";
  g_free(target);
  return path;
}

}  // namespace morvel::gtk
