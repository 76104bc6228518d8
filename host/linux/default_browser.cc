/*
 * Gives openInBrowser two ways to start a browser: GIO's handler for the address, and a named
 * program looked up on PATH. Both answer with a bool, and a launch that fails also prints GLib's
 * reason on standard error.
 */
#include "default_browser.h"

#include <gio/gio.h>

#include <cstdio>
#include <string>

#include "glib_holders.h"
#include "menu/browser_opening.h"

namespace morvel::gtk {
namespace {

class GioBrowserStarter final : public BrowserStarter {
 public:
  bool openWithDefaultHandler(const std::string& address) override {
    OwnedError error;
    if (g_app_info_launch_default_for_uri(address.c_str(), nullptr, error.out())) return true;
    std::fprintf(stderr, "ERR | the default handler cannot open the address: %s\n",
                 error.message());
    return false;
  }

  bool openWithProgram(const char* program, const std::string& address) override {
    // A newly allocated full path, or null when PATH holds no such program; that returns false
    // without a diagnostic line.
    gchar* found = g_find_program_in_path(program);
    if (!found) return false;
    // The checked address is one argument; no shell sees it.
    gchar* argv[] = {found, const_cast<gchar*>(address.c_str()), nullptr};
    OwnedError error;
    // Returns without waiting for the program, so true means only that it was started.
    const gboolean started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_STDIN_FROM_DEV_NULL,
                                           nullptr, nullptr, nullptr, error.out());
    if (!started) std::fprintf(stderr, "ERR | %s: %s\n", program, error.message());
    g_free(found);
    return started;
  }
};

}  // namespace

void openInDefaultBrowser(std::string_view address) {
  GioBrowserStarter starter;
  openInBrowser(address, starter);
}

}  // namespace morvel::gtk
