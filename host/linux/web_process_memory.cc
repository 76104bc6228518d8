#include "web_process_memory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace morvel::gtk {

// Every 30 s the engine weighs its web process against a limit: past a third
// of it, caches go; past half, every document's style resolver, font caches
// and compiled scripts go too, and the next change of the page builds them
// again by restyling and laying out the whole document. The default limit of
// 3 GB is about what a document of ten megabytes holds on its own, so while
// such a document was still being put in, a frame now and then took ten
// seconds. The limit is the machine's memory instead, and never less than
// the default. The engine's separate watch over the system's free memory,
// which asks for the same releases when the machine runs short, is unchanged.
WebKitMemoryPressureSettings* webProcessMemoryPressure() {
  WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) {
    const std::uint64_t megabytes =
        static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) >> 20;
    const guint limit = webkit_memory_pressure_settings_get_memory_limit(settings);
    webkit_memory_pressure_settings_set_memory_limit(
        settings, static_cast<guint>(std::max<std::uint64_t>(
                      limit, std::min<std::uint64_t>(megabytes, G_MAXUINT))));
  }
  return settings;
}

}  // namespace morvel::gtk
