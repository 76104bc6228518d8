#include "menu_bar.h"

#include "main_loop.h"

namespace morvel::gtk {
namespace {

GdkModifierType gdkModifiers(ModifierSet modifiers) {
  unsigned mask = 0;
  if (modifiers & kShift) mask |= GDK_SHIFT_MASK;
  if (modifiers & kCtrl) mask |= GDK_CONTROL_MASK;
  if (modifiers & kAlt) mask |= GDK_MOD1_MASK;
  return static_cast<GdkModifierType>(mask);
}

GtkWidget* createEntry(const MenuItem& item) {
  // Plain labels: no underscore is taken as an access-key marker.
  GtkWidget* entry = gtk_menu_item_new_with_label(item.label.c_str());
  if (item.shortcut) {
    if (const std::optional<Accelerator> accelerator = translateShortcut(*item.shortcut)) {
      const guint keyval = gdk_keyval_to_lower(gdk_unicode_to_keyval(accelerator->key));
      gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(entry))), keyval,
                                gdkModifiers(accelerator->modifiers));
    }
  }
  // The command runs once the menu has closed and whoever activated the
  // entry (a click, an accessibility action) has its answer: a box's modal
  // loop must not hold either up.
  g_signal_connect(entry, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer data) {
                     const auto* picked = static_cast<const MenuItem*>(data);
                     queueOnMainLoop([picked] {
                       if (picked->command) picked->command(*picked);
                     });
                   }),
                   const_cast<MenuItem*>(&item));
  return entry;
}

}  // namespace

GtkWidget* createMenuBar(const MenuBar& bar) {
  GtkWidget* menuBar = gtk_menu_bar_new();
  for (const Menu& menu : bar.menus) {
    GtkWidget* top = gtk_menu_item_new_with_label(menu.label.c_str());
    GtkWidget* dropDown = gtk_menu_new();
    for (const MenuItem& item : menu.items) {
      gtk_menu_shell_append(GTK_MENU_SHELL(dropDown), createEntry(item));
    }
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), dropDown);
    gtk_menu_shell_append(GTK_MENU_SHELL(menuBar), top);
  }
  return menuBar;
}

}  // namespace morvel::gtk
