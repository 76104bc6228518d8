#include "gtk_shell.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "automation.h"
#include "bridge/page_runtime.h"
#include "color_scheme.h"
#include "desktop_identity.h"
#include "embedded_host_scripts.h"
#include "executable_location.h"
#include "glib_holders.h"
#include "http/page_server.h"
#include "main_window.h"
#include "page_scheme.h"
#include "product_info.h"
#include "scoped_environment.h"
#include "web_process_memory.h"
#include "window_thread.h"

namespace morvel::gtk {
namespace {

// The web view's data and cache live in folders named after the executable,
// made on the first run; nothing else of the app's is written.
std::string userFolder(const char* base, const std::string& name) {
  gchar* folder = g_build_filename(base, name.c_str(), nullptr);
  std::string path = folder;
  g_free(folder);
  if (g_mkdir_with_parents(path.c_str(), 0700) != 0)
    std::fprintf(stderr, "ERR | cannot make the folder %s: %s\n", path.c_str(), g_strerror(errno));
  return path;
}

WebKitWebContext* createWebContext() {
  const std::string executable = executablePath();
  gchar* base = g_path_get_basename(executable.empty() ? product::kExecutable : executable.c_str());
  const std::string name = base;
  g_free(base);
  const std::string data = userFolder(g_get_user_data_dir(), name);
  const std::string cache = userFolder(g_get_user_cache_dir(), name);
  // Mesa keeps compiled shaders of the web view's drawing in a cache folder
  // of its own beside ours unless told otherwise; a user's choice stays.
  const std::string shaders = cache + "/mesa_shader_cache";
  g_setenv("MESA_SHADER_CACHE_DIR", shaders.c_str(), FALSE);
  const GObjectRef<WebKitWebsiteDataManager> manager(webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  WebKitMemoryPressureSettings* memory = webProcessMemoryPressure();
  auto* context = static_cast<WebKitWebContext*>(
      g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager.get(),
                   "memory-pressure-settings", memory, nullptr));
  webkit_memory_pressure_settings_free(memory);
  // One local page and its images: no page cache, small memory caches.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

gboolean onQuitSignal(gpointer window) {
  std::fputs("\nCtrl+C detected. Shutting down...\n", stderr);
  static_cast<MainWindow*>(window)->quit();
  return G_SOURCE_CONTINUE;
}

}  // namespace

std::optional<ShellFailure> runShell(const ApplicationSettings& settings) {
  markWindowThread();

  Result<std::string> runtime =
      pageRuntimeScript(hostScript("runtime.js"), settings.bridge->operationNames());
  if (!runtime.ok()) return ShellFailure{runtime.error().message, true};
  // Request threads may outlive the loop by a moment: the server stays.
  static Result<PageServer> server =
      PageServer::create(settings.pageFiles, *settings.assetHandler,
                         {std::string(hostScript("ipc.js")), std::move(runtime).value()});
  if (!server.ok()) return ShellFailure{server.error().message, true};

  // Arguments stay ours: GTK must not take "--help" or "--display" as options.
  nameProgramForDesktop();
  // The shell draws with cairo alone: the web process draws the page without
  // the GPU and hands it over in shared memory. Yet GDK chooses its X visuals
  // through GLX as it opens the display, and WebKit opens an EGL display as
  // it creates the web context; each loads the machine's GL driver (Mesa's,
  // with LLVM), together some 60 ms of the start and 20 MiB. Both are kept
  // out for those two steps only: the web process draws through EGL and gets
  // the user's environment, as does anything the app starts later.
  {
    const ScopedEnvironmentDefault noGlVisuals("GDK_GL", "disable");
    if (!gtk_init_check(nullptr, nullptr)) return ShellFailure{"cannot open the display", true};
  }
  identifyWindowsToDesktop();

  followDesktopColorScheme();
  WebKitWebContext* context = [] {
    const ScopedEnvironmentDefault noEglDrivers("__EGL_VENDOR_LIBRARY_DIRS", "");
    return createWebContext();
  }();
  const bool automated = g_getenv("WEBKIT_INSPECTOR_SERVER") != nullptr;
  registerPageScheme(context, server.value(), automated);

  // The shell handle lives as long as the process, like the App that holds
  // it: a watcher or a page call still finishing while the process ends must
  // not meet a destroyed shell.
  auto* window = new MainWindow(settings, context, hostScript("relay.js"), automated);
  if (automated) allowAutomation(context, window->view(), settings.title);

  g_unix_signal_add(SIGINT, onQuitSignal, window);
  g_unix_signal_add(SIGTERM, onQuitSignal, window);

  // The hook runs on a thread of its own and completes before the page can
  // call the host, a menu command runs or the watcher emits.
  try {
    std::thread([&] { settings.startup(window); }).join();
  } catch (const std::system_error& failure) {
    return ShellFailure{"cannot start the start-up hook: " + failure.code().message()};
  }

  window->loadStartPage();
  gtk_main();
  // The window goes once the loop has ended; work queued for it after this
  // never runs, as no loop runs any more.
  gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(window->view())));
  return std::nullopt;
}

}  // namespace morvel::gtk
