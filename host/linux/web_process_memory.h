#pragma once

#include <webkit2/webkit2.h>

namespace morvel::gtk {

// The memory-pressure settings of the page's web process, to be freed with
// webkit_memory_pressure_settings_free. Its limit is the machine's memory.
WebKitMemoryPressureSettings* webProcessMemoryPressure();

}  // namespace morvel::gtk
