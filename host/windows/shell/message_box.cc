/*
 * Checks the dialog's texts, turns the shape worked out by the core into Windows style flags,
 * shows the box and translates the pressed button into the core's answer label.
 */
#include "message_box.h"

#include "app/message_box.h"
#include "support/utf16.h"
#include "system_message.h"

namespace morvel::win {
namespace {

UINT iconOf(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Info:
      return MB_ICONINFORMATION;
    case MessageBoxIcon::Error:
      return MB_ICONERROR;
    case MessageBoxIcon::Warning:
      return MB_ICONWARNING;
    case MessageBoxIcon::None:
      break;
  }
  return 0;
}

UINT styleOf(const MessageBoxShape& shape) {
  UINT style = MB_SYSTEMMODAL | iconOf(shape.icon);
  if (!shape.yesNo) return style | MB_OK;
  style |= MB_YESNO;
  // No is the second button, so Enter then answers No; otherwise Yes, the first, is the default.
  if (shape.defaultAnswer == MessageBoxAnswer::No) style |= MB_DEFBUTTON2;
  return style;
}

}  // namespace

Result<std::string> showMessageBox(HWND owner, const MessageDialogOptions& options) {
  if (const Status checked = checkMessageBoxText(options); !checked.ok()) return checked.error();
  const MessageBoxShape shape = messageBoxShape(options);
  const int closed = ::MessageBoxW(owner, utf16::fromUtf8(options.message).c_str(),
                                   utf16::fromUtf8(options.title).c_str(), styleOf(shape));
  // MessageBoxW returns 0 only when it could not show the box.
  if (closed == 0) return Error{morvel::windows::systemMessage(::GetLastError())};
  if (!shape.yesNo) return answerLabel(MessageBoxAnswer::Ok);
  // A yes/no box has no Cancel, so anything but IDYES is a No.
  return answerLabel(closed == IDYES ? MessageBoxAnswer::Yes : MessageBoxAnswer::No);
}

}  // namespace morvel::win
