/*
 * Builds the menu bar as data, pairing each label and its one-modifier shortcut with a plain
 * function that takes the App. Building calls nothing on the shell; a command fetches it from the
 * App when it runs. A failed editor launch goes to the error box, and a box that cannot be shown
 * goes to standard output.
 */
#include "app/application_menu.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "app/error_box.h"

namespace morvel {
namespace {

// A box that cannot be shown changes nothing for the user; the reason still
// goes to the diagnostics.
void reportUnshown(const Result<std::string>& closed) {
  if (!closed.ok())
    std::printf("failed to show message dialog: %s\n", closed.error().message.c_str());
}

void openFile(App& app) { app.shell()->emitEvent("openFile", nlohmann::json::array()); }

void openInTextEditor(App& app) {
  const Status opened = app.OpenInNotepad();
  if (!opened.ok()) reportUnshown(showErrorBox(*app.shell(), opened.error().message));
}

void openWebSite(App& app) { app.shell()->openUrl(kWebSiteAddress); }

void showAbout(App& app) {
  MessageDialogOptions box;
  box.type = "info";
  box.title = "关于";
  box.message = std::string(kAboutText);
  reportUnshown(app.shell()->showMessageDialog(box));
}

MenuItem item(std::string label, std::string key, std::string modifier, void (*command)(App&),
              App& app) {
  // The closure keeps a reference to `app`, not a copy, so the App must outlive every copy of the
  // menu bar.
  return {.label = std::move(label),
          .shortcut = Shortcut{.key = std::move(key), .modifiers = {std::move(modifier)}},
          .command = [command, &app](const MenuItem&) { command(app); }};
}

}  // namespace

MenuBar buildApplicationMenu(App& app) {
  MenuBar bar;
  bar.menus.push_back({"文件", {}});
  // `back()` is the menu pushed last, so a menu's items must be added before the next menu is.
  bar.menus.back().items.push_back(item("打开", "o", "cmdorctrl", openFile, app));
  bar.menus.push_back({"编辑", {}});
  bar.menus.back().items.push_back(item("系统文本编辑器", "e", "cmdorctrl", openInTextEditor, app));
  bar.menus.push_back({"帮助", {}});
  bar.menus.back().items.push_back(item("官网", "h", "shift", openWebSite, app));
  bar.menus.back().items.push_back(item("关于", "a", "shift", showAbout, app));
  return bar;
}

}  // namespace morvel
