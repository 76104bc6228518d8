/*
 * Checks the address, then tries one launcher after another and stops at the first that starts.
 * Success means only that the launch was accepted, so a browser that starts and then fails does
 * not lead to the next one.
 */
#include "default_browser.h"

#include <gio/gio.h>

#include <cstdio>
#include <string>

#include "menu/address_check.h"

namespace morvel::gtk {
namespace {

bool openWithDesktopHandler(const std::string& address) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) return true;
  std::fprintf(stderr, "ERR | the default handler cannot open the address: %s\n", error->message);
  g_error_free(error);
  return false;
}

bool openWithBrowser(const char* program, const std::string& address) {
  // Gives a newly allocated full path, freed below, or null when the program is not on PATH; that
  // case stays silent and the caller's loop moves on.
  gchar* found = g_find_program_in_path(program);
  if (!found) return false;
  // The checked address is one argument; no shell sees it.
  gchar* argv[] = {found, const_cast<gchar*>(address.c_str()), nullptr};
  GError* error = nullptr;
  const gboolean started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_STDIN_FROM_DEV_NULL,
                                         nullptr, nullptr, nullptr, &error);
  if (!started) {
    std::fprintf(stderr, "ERR | %s: %s\n", program, error->message);
    g_error_free(error);
  }
  g_free(found);
  return started;
}

}  // namespace

void openInDefaultBrowser(std::string_view address) {
  const Status checked = checkBrowserAddress(address);
  if (!checked.ok()) {
    std::fprintf(stderr, "ERR | Invalid URL %s\n", checked.error().message.c_str());
    return;
  }
  // A string_view need not end in NUL, but both launchers pass the address on as a C string.
  const std::string target(address);
  if (openWithDesktopHandler(target)) return;
  for (const char* browser : {"firefox", "chromium", "google-chrome"}) {
    if (openWithBrowser(browser, target)) return;
  }
  std::fprintf(stderr, "ERR | Unable to open default system browser\n");
}

}  // namespace morvel::gtk
