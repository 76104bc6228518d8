/* The engine floor: WebKitGTK in a window with nothing of ours.
 *
 *   webkit_floor         loads an empty page and prints the wall-clock time
 *                        (ms since the epoch) at which the load finished.
 *   webkit_floor FILE    loads the static page FILE, drawing as the app does
 *                        (no compositing), and prints the page's own figure:
 *                        the page sets its title to "laid-out MS" once it is
 *                        parsed and laid out.
 * Then quits. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <webkit2/webkit2.h>

static const char LAID_OUT[] = "laid-out ";

static void quit(gpointer window) {
  gtk_widget_destroy(GTK_WIDGET(window));
  gtk_main_quit();
}

static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer window) {
  (void)view;
  if (event != WEBKIT_LOAD_FINISHED) return;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  printf("%.3f\n", (double)now.tv_sec * 1e3 + (double)now.tv_nsec / 1e6);
  fflush(stdout);
  quit(window);
}

static void on_title(WebKitWebView* view, GParamSpec* spec, gpointer window) {
  (void)spec;
  const char* title = webkit_web_view_get_title(view);
  if (title == NULL || strncmp(title, LAID_OUT, strlen(LAID_OUT)) != 0) return;
  printf("%s\n", title + strlen(LAID_OUT));
  fflush(stdout);
  quit(window);
}

int main(int argc, char** argv) {
  gtk_init(NULL, NULL);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1366, 768);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  if (argc > 1) {
    WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    g_signal_connect(view, "notify::title", G_CALLBACK(on_title), window);
    gchar* uri = g_filename_to_uri(argv[1], NULL, NULL);
    if (uri == NULL) {
      fprintf(stderr, "webkit_floor: not a path: %s\n", argv[1]);
      return 2;
    }
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), uri);
    g_free(uri);
  } else {
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), window);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><html><body></body></html>",
                              "about:blank");
  }
  gtk_main();
  return 0;
}
