/*
 * Sets GTK's dark theme preference from one of two sources. The portal is asked first over the
 * session bus; its reply arrives later through the main loop, is applied, and only then are its
 * change signals subscribed to. Without a bus or a usable reply, GNOME's setting is read and
 * followed instead.
 */
#include "color_scheme.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

namespace morvel::gtk {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kPortalSettings = "org.freedesktop.portal.Settings";
constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kGnomeInterface = "org.gnome.desktop.interface";

void applyDark(bool dark) {
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", dark, nullptr);
}

// The portal's value: 0 no preference, 1 prefer dark, 2 prefer light. It
// comes as a variant, sometimes wrapped in another variant.
bool portalPrefersDark(GVariant* value) {
  // Takes a reference of its own, so the loop can release each layer the same way while the caller
  // keeps its value. A variant holding uint32 1 is unwrapped once and gives true; 2, another type
  // or null gives false.
  GVariant* inner = value ? g_variant_ref(value) : nullptr;
  while (inner && g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT)) {
    GVariant* next = g_variant_get_variant(inner);
    g_variant_unref(inner);
    inner = next;
  }
  const bool dark = inner && g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32) &&
                    g_variant_get_uint32(inner) == 1;
  if (inner) g_variant_unref(inner);
  return dark;
}

void onGnomeSettingChanged(GSettings* settings, const char*, gpointer) {
  gchar* scheme = g_settings_get_string(settings, "color-scheme");
  applyDark(g_strcmp0(scheme, "prefer-dark") == 0);
  g_free(scheme);
}

// Without a portal, GNOME's own setting, when its schema is installed.
void followGnomeSetting() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      source ? g_settings_schema_source_lookup(source, kGnomeInterface, TRUE) : nullptr;
  // Checked beforehand because g_settings_new() aborts the process when the schema is not
  // installed.
  const bool usable = schema && g_settings_schema_has_key(schema, "color-scheme");
  if (schema) g_settings_schema_unref(schema);
  if (!usable) return;
  GSettings* settings = g_settings_new(kGnomeInterface);  // kept for the life of the process
  g_signal_connect(settings, "changed::color-scheme", G_CALLBACK(onGnomeSettingChanged), nullptr);
  // The signal reports only later changes, so the current value is applied by calling the handler
  // directly.
  onGnomeSettingChanged(settings, nullptr, nullptr);
}

void onPortalSettingChanged(GDBusConnection*, const char*, const char*, const char*, const char*,
                            GVariant* parameters, gpointer) {
  const gchar* ns = nullptr;
  const gchar* key = nullptr;
  GVariant* value = nullptr;
  // "&s" borrows the strings from `parameters`, so they are not freed here; "v" hands out a
  // reference that is released below.
  g_variant_get(parameters, "(&s&sv)", &ns, &key, &value);
  if (g_strcmp0(ns, kAppearance) == 0 && g_strcmp0(key, "color-scheme") == 0) {
    applyDark(portalPrefersDark(value));
  }
  if (value) g_variant_unref(value);
}

void onPortalRead(GObject* connection, GAsyncResult* result, gpointer) {
  // Null on any failed call, including one that exceeds the 1000 ms limit, so a portal that
  // answers too slowly also leads to GNOME's setting.
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, nullptr);
  if (reply == nullptr) {  // no portal on this desktop
    followGnomeSetting();
    return;
  }
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  applyDark(portalPrefersDark(value));
  if (value) g_variant_unref(value);
  g_variant_unref(reply);
  // kAppearance is matched against the signal's first argument, which limits delivery to that
  // namespace; the handler still has to check the key.
  g_dbus_connection_signal_subscribe(
      G_DBUS_CONNECTION(connection), kPortalName, kPortalSettings, "SettingChanged", kPortalPath,
      kAppearance, G_DBUS_SIGNAL_FLAGS_NONE, onPortalSettingChanged, nullptr, nullptr);
}

}  // namespace

void followDesktopColorScheme() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) {
    followGnomeSetting();
    return;
  }
  // Asked without starting a portal that is not running, so a desktop
  // without one does not delay the window.
  g_dbus_connection_call(bus, kPortalName, kPortalPath, kPortalSettings, "ReadOne",
                         g_variant_new("(ss)", kAppearance, "color-scheme"), G_VARIANT_TYPE("(v)"),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, onPortalRead, nullptr);
}

}  // namespace morvel::gtk
