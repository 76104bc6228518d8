/*
 * Turns the options of a message box into a modal GTK dialog and the user's response into a
 * string. The type picks the icon and the buttons, and the dialog then runs in a nested loop while
 * registered as an OpenDialog, so that closeOpenDialogs() can end it.
 */
#include "message_dialog.h"

#include <algorithm>
#include <cctype>

#include "open_dialogs.h"

namespace morvel::gtk {
namespace {

struct BoxKind {
  GtkMessageType icon;
  bool yesNo;
};

// Types are matched exactly: "question" is the one kind with Yes and No, and an unknown type,
// "Error" for instance, gets a plain box with OK.
BoxKind kindOf(const std::string& type) {
  if (type == "info") return {GTK_MESSAGE_INFO, false};
  if (type == "error") return {GTK_MESSAGE_ERROR, false};
  if (type == "warning") return {GTK_MESSAGE_WARNING, false};
  if (type == "question") return {GTK_MESSAGE_OTHER, true};
  return {GTK_MESSAGE_OTHER, false};
}

// Ignores case and outer blanks, so " No " becomes "no" and gives true; an empty or different
// label leaves Yes as the default.
bool defaultsToNo(const std::string& defaultButton) {
  std::string label = defaultButton;
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  label.erase(label.begin(), std::find_if_not(label.begin(), label.end(), blank));
  label.erase(std::find_if_not(label.rbegin(), label.rend(), blank).base(), label.end());
  std::transform(label.begin(), label.end(), label.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return label == "no";
}

}  // namespace

Result<std::string> runMessageDialog(GtkWindow* owner, const MessageDialogOptions& options) {
  // GTK takes C strings: a NUL would silently cut the text short.
  if (options.title.find('\0') != std::string::npos ||
      options.message.find('\0') != std::string::npos) {
    return Error{"the dialog's title or message holds a NUL character"};
  }
  const BoxKind kind = kindOf(options.type);
  GtkWidget* dialog = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, kind.icon,
                                             kind.yesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK, "%s",
                                             options.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), options.title.c_str());
  // GTK names the box after its type ("Error"); its title says more.
  atk_object_set_name(gtk_widget_get_accessible(dialog), options.title.c_str());
  if (kind.yesNo) {
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), defaultsToNo(options.defaultButton)
                                                            ? GTK_RESPONSE_NO
                                                            : GTK_RESPONSE_YES);
  }
  gint response;
  {
    // The inner scope ends the registration before the dialog is destroyed, so closeOpenDialogs()
    // cannot send a response to a dead widget.
    const OpenDialog open(
        [dialog] { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT); });
    response = gtk_dialog_run(GTK_DIALOG(dialog));
  }
  gtk_widget_destroy(dialog);
  if (!kind.yesNo) return std::string("Ok");
  // Escape, the close button and closeOpenDialogs() count as No.
  return std::string(response == GTK_RESPONSE_YES ? "Yes" : "No");
}

}  // namespace morvel::gtk
