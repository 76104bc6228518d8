/*
 * Runs a modal message box and turns the way it was closed into an answer label. The text is
 * checked before any widget exists, so a refused text returns its error without a box. While the
 * box runs it is registered as an OpenDialog, which lets closeOpenDialogs end it from outside.
 */
#include "message_dialog.h"

#include "app/message_box.h"
#include "open_dialogs.h"

namespace morvel::gtk {
namespace {

GtkMessageType iconOf(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Info:
      return GTK_MESSAGE_INFO;
    case MessageBoxIcon::Error:
      return GTK_MESSAGE_ERROR;
    case MessageBoxIcon::Warning:
      return GTK_MESSAGE_WARNING;
    // OTHER is GTK's type for a box without an icon.
    case MessageBoxIcon::None:
      break;
  }
  return GTK_MESSAGE_OTHER;
}

}  // namespace

Result<std::string> runMessageDialog(GtkWindow* owner, const MessageDialogOptions& options) {
  if (const Status checked = checkMessageBoxText(options); !checked.ok()) return checked.error();
  const MessageBoxShape shape = messageBoxShape(options);
  GtkWidget* dialog = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, iconOf(shape.icon),
                                             shape.yesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK,
                                             "%s", options.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), options.title.c_str());
  // GTK names the box after its type ("Error"); its title says more.
  atk_object_set_name(gtk_widget_get_accessible(dialog), options.title.c_str());
  if (shape.yesNo) {
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), shape.defaultAnswer == MessageBoxAnswer::No
                                                            ? GTK_RESPONSE_NO
                                                            : GTK_RESPONSE_YES);
  }
  gint response;
  {
    // The inner scope unregisters the dialog before it is destroyed below, so the close callback
    // cannot reach a dead widget.
    const OpenDialog open(
        [dialog] { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT); });
    response = gtk_dialog_run(GTK_DIALOG(dialog));
  }
  gtk_widget_destroy(dialog);
  // A box with only OK has one answer, however it was closed.
  if (!shape.yesNo) return answerLabel(MessageBoxAnswer::Ok);
  // Anything but Yes counts as No: Escape, the close button, or the cancel sent by
  // closeOpenDialogs.
  return answerLabel(response == GTK_RESPONSE_YES ? MessageBoxAnswer::Yes : MessageBoxAnswer::No);
}

}  // namespace morvel::gtk
